// The employee form's payroll tab: its sub-tabs, with "Identificação" (the payroll
// codes, bank account and registration number), "Admissão" (admission
// date, contractual salary, the experience contract and the medical exam),
// "Dependentes" (the list; the dialog is U_Entidade2_Funcionario_Dependente)
// and "Cálculo" (the payroll flags) built here ("Demissão" in
// U_Entidade2_Funcionario_Demissao.cpp, "Arquivos Digitais" in
// U_Entidade2_Funcionario_Arquivos.cpp). The experience contract is
// at most 90 days in all: a first period longer than that is refused, and
// the extension is cut to what is left.
#include <QApplication>
#include <QPalette>
#include <cmath>
#include <tuple>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/FieldDataLink.h"
#include "registry/ClienteTela.h"
#include "registry/roles/U_Entidade2_Fornecedor.h"
#include "registry/roles/U_Entidade2_Funcionario.h"

namespace {

// Days allowed for the first period and its extension together: a first period of 30 leaves at
// most 60. The message in RecusaPrimeiroPeriodoLongo spells the number out, so a change here must
// be made there too.
constexpr int kDiasContratoExperiencia = 90;
// Placed right after the SELECT keyword in the statements below. Without a plus sign after its
// opening, Oracle reads it as a plain comment and not as a hint, so it has no effect on the
// result.
constexpr const char* kMarca = "/*PRG #4375*/";

// The session belongs to Database1, which is why work done through it, such as the copy in
// btnExecutarCopiaClick, is committed through Database1.
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

}  // namespace

// Builds the controls once and binds them to dsFuncionario, loading no data itself; EntraFolha and
// PageControl3Change do the work that depends on the record. The small lambdas (rotulo, edit,
// data, caixa, codigo) create, place and bind a control in one call. The "Demissão" and "Arquivos
// Digitais" sheets are only created here, empty.
void TF_Entidade2_Funcionario::CriaFolha() {
  // The copy command below the sub-tabs.
  {
    auto* copia = new ui::Panel(this, "pnlCopiaFuncionario", tbsFolhaPagamento);
    copia->SetAlign(ui::Align::Bottom);
    copia->SetHeight(34);
    new ui::Label(this, "lbCopiarFuncionario", copia, "Copiar os dados do Funcionário", {8, 10, 180, 14});
    edtFuncionario = new ui::Edit(this, "edtFuncionario", copia);
    edtFuncionario->SetBounds(190, 6, 80, 21);
    btnFuncionario = new ui::SpeedButton(this, "btnFuncionario", copia);
    btnFuncionario->SetCaption("...");
    btnFuncionario->SetBounds(272, 6, 23, 21);
    lblFuncionario = new ui::Label(this, "lblFuncionario", copia, "", {300, 10, 300, 14});
    btnExecutarCopia = new ui::SpeedButton(this, "btnExecutarCopia", copia);
    btnExecutarCopia->SetCaption("Copiar");
    btnExecutarCopia->SetBounds(610, 5, 90, 24);
    btnFuncionario->OnClick = [this](ui::Component*) {
      const db::Value v = registro::PesquisaPalavra(
          *this, "SELECT nome \"Nome\", Codigo_Funcionario \"Código\" FROM TALVO_RH.Funcionario WHERE nome like :wordsearch", 2);
      // Leaving the search without a choice keeps the code already typed.
      if (v.IsNull()) return;
      edtFuncionario->SetText(v.AsString());
      // Text set by the program does not trigger OnExit, so the name beside the code is looked up
      // by a direct call.
      edtFuncionarioExit(edtFuncionario);
    };
    edtFuncionario->OnKeyDown = [this](ui::Component*, int& key, int) {
      if (key == Qt::Key_F3) btnFuncionario->Click();
    };
    edtFuncionario->OnExit = ui::Handler(this, &TF_Entidade2_Funcionario::edtFuncionarioExit);
    btnExecutarCopia->OnClick = ui::Handler(this, &TF_Entidade2_Funcionario::btnExecutarCopiaClick);
  }
  PageControl3 = new ui::PageControl(this, "PageControl3", tbsFolhaPagamento);
  PageControl3->SetAlign(ui::Align::Client);
  auto aba = [this](const char* nome, const char* titulo) {
    auto* t = new ui::TabSheet(this, nome, PageControl3);
    t->SetCaption(titulo);
    return t;
  };
  TabSheet8 = aba("TabSheet8", "Identificação");
  TabSheet2 = aba("TabSheet2", "Admissão");
  TabSheet5 = aba("TabSheet5", "Dependentes");
  TabSheet6 = aba("TabSheet6", "Cálculo");
  tsDemissao = aba("tsDemissao", "Demissão");
  tsArquivosDigitais = aba("tsArquivosDigitais", "Arquivos Digitais");

  auto rotulo = [this](QWidget* pai, const char* nome, const char* texto, int x, int y, int w = 160) {
    return new ui::Label(this, nome, pai, texto, {x, y, w, 14});
  };
  // With mostra the edit only displays: it is read-only, Tab skips it and it takes the window
  // colour so it does not look like an input.
  auto edit = [this](QWidget* pai, const char* nome, const char* campo, int x, int y, int w, bool mostra = false) {
    auto* e = new ui::DBEdit(this, nome, pai);
    e->SetBounds(x, y, w, 21);
    e->SetField(ui::BindField(&dsFuncionario, campo));
    if (mostra) {
      e->SetReadOnly(true);
      e->SetTabStop(false);
      e->SetColor(QApplication::palette().color(QPalette::Window));
    }
    return e;
  };
  auto data = [this](QWidget* pai, const char* nome, const char* campo, int x, int y, bool mostra = false) {
    auto* e = new ui::DBDateEdit(this, nome, pai);
    e->SetBounds(x, y, 100, 21);
    e->SetField(ui::BindField(&dsFuncionario, campo));
    if (mostra) {
      e->SetReadOnly(true);
      e->SetTabStop(false);
    }
    return e;
  };
  auto caixa = [this](QWidget* pai, const char* nome, const char* campo, const char* texto, int x, int y, int w = 300) {
    auto* c = new ui::DBCheckBox(this, nome, pai);
    c->SetCaption(texto);
    c->SetBounds(x, y, w, 18);
    c->SetField(ui::BindField(&dsFuncionario, campo));
    return c;
  };

  // --- "Identificação": a code with its search button and description per line (lookups in CriaPesquisas) ---
  QWidget* i = TabSheet8;
  // Lays out one lookup line from its top left corner and returns the edit and the button. For x =
  // 16, y = 8 the label sits at 16,8, the edit at 16,24 up to 86, the button at 88 and the
  // description from 114 to 364. Lines are therefore 40 apart, and the second column, at 470,
  // stays clear of the first.
  auto codigo = [&](const char* rotuloNome, const char* texto, const char* nome, const char* campo, const char* botaoNome,
                    const char* descricao, int x, int y) {
    rotulo(i, rotuloNome, texto, x, y);
    ui::DBEdit* e = edit(i, nome, campo, x, y + 16, 70);
    auto* b = new ui::SpeedButton(this, botaoNome, i);
    b->SetCaption("...");
    b->SetBounds(x + 72, y + 16, 23, 21);
    // The description is bound to its own field of the query and is read-only; its control is
    // named after the edit, as in DBEdit1Descricao.
    edit(i, (std::string(nome) + "Descricao").c_str(), descricao, x + 98, y + 16, 250, true);
    return std::pair{e, b};
  };
  // std::tie stores the pair in two members of the form, so code outside this method can reach the
  // edit and its button.
  std::tie(DBEdit1, btnTipoFolha) = codigo("lbTipoFolha", "Tipo Folha", "DBEdit1", "ID_TIPO_FOLHA", "btnTipoFolha",
                                           "DESCRICAO_TIPO_FOLHA", 16, 8);
  std::tie(DBEdit3, btnSindicato) = codigo("lbSindicato", "Sindicato", "DBEdit3", "ID_SINDICATO", "btnSindicato",
                                           "NOME_SINDICATO", 16, 48);
  std::tie(DBEdit4, btnTipo) = codigo("lbTipoFuncionario", "Tipo", "DBEdit4", "ID_TIPO_FUNCIONARIO", "btnTipo",
                                      "DESCRICAO_TIPO_FUNCIONARIO", 16, 88);
  std::tie(DBEdit5, btnCargo) = codigo("lbCargo", "Cargo", "DBEdit5", "ID_CARGO", "btnCargo", "DESCRICAO_CARGO", 16, 128);
  rotulo(i, "lbNumeroCbo", "Número CBO", 370, 128, 90);
  // The CBO number is shown beside the job and cannot be typed here.
  edit(i, "edtNumeroCbo", "NUMERO_CBO", 370, 144, 80, true);
  std::tie(DBEdit6, btnHorario) = codigo("lbHorario", "Horário", "DBEdit6", "ID_HORARIO_TRABALHO", "btnHorario",
                                         "DESCRICAO_HORARIO_TRABALHO", 16, 168);
  std::tie(DBEdit7, btnGrauInstrucao) = codigo("lbGrauInstrucao", "Grau Instrução", "DBEdit7", "CODIGO_GRAU_INSTRUCAO",
                                               "btnGrauInstrucao", "DESCRICAO_GRAU_INSTRUCAO", 16, 208);
  std::tie(DBEdit8, btnTipoPagamento) = codigo("lbTipoPagamento", "Tipo Pagamento", "DBEdit8", "ID_TIPO_PAGAMENTO",
                                               "btnTipoPagamento", "DESCRICAO_TIPO_PAGAMENTO", 16, 248);
  std::tie(DBEdit12, btnVinculo) = codigo("lbVinculo", "Vínculo", "DBEdit12", "CODIGO_VINCULO_EMPREGATICIO", "btnVinculo",
                                          "DESCRICAO_VINCULO_EMPREGATICIO", 470, 8);
  std::tie(DBEdit13, btnJornada) = codigo("lbJornada", "Jornada", "DBEdit13", "ID_JORNADA_TRABALHO", "btnJornada",
                                          "DESCRICAO_JORNADA_TRABALHO", 470, 48);
  std::tie(DBEdit14, btnFPas) = codigo("lbFpas", "FPAS", "DBEdit14", "CODIGO_FPAS", "btnFPas", "DESCRICAO_FPAS", 470, 88);
  std::tie(DBEdit44, btnPlanoSaude) = codigo("lbPlanoSaude", "Plano Saúde", "DBEdit44", "ID_PLANO_SAUDE", "btnPlanoSaude",
                                             "DESCRICAO_PLANO_SAUDE", 470, 128);
  std::tie(DBEdit46, btnSEFIP) = codigo("lbSefip", "Ocorrência SEFIP", "DBEdit46", "CODIGO_OCORRENCIA_SEFIP", "btnSEFIP",
                                        "DESCRICAO_OCORRENCIA_SEFIP", 470, 168);
  std::tie(DBEdit47, btnCategoria) = codigo("lbCategoria", "Categoria Trabalhador", "DBEdit47", "ID_CATEGORIA_TRABALHADOR",
                                            "btnCategoria", "DESCRICAO_CATEGORIA", 470, 208);
  std::tie(DBEdit57, b_funcao) = codigo("lbFuncaoFolha", "Função", "DBEdit57", "CODIGO_FUNCAO", "b_funcao",
                                        "DESCRICAO_FUNCAO", 470, 248);
  std::tie(DBEdit9, btnBanco) = codigo("lbBanco", "Banco", "DBEdit9", "CODIGO_BANCO", "btnBanco", "NOME_BANCO", 16, 296);
  rotulo(i, "lbAgencia", "Agência", 16, 336, 80);
  edit(i, "dbeAgencia", "CODIGO_AGENCIA", 16, 352, 70);
  rotulo(i, "lbDigitoAgencia", "Dígito", 90, 336, 50);
  edit(i, "dbeDigitoAgencia", "DIGITO_AGENCIA", 90, 352, 30);
  rotulo(i, "lbContaCorrente", "Conta Corrente", 130, 336, 100);
  edit(i, "dbeContaBancaria", "CONTA_BANCARIA", 130, 352, 110);
  rotulo(i, "lbDigitoConta", "Dígito", 244, 336, 50);
  edit(i, "dbeDigitoConta", "DIGITO_CONTA_BANCARIA", 244, 352, 30);
  auto* tipoConta = new ui::DBRadioGroup(this, "rgTipoConta", i);
  tipoConta->SetCaption("Tipo Conta");
  tipoConta->SetBounds(470, 296, 380, 62);
  tipoConta->SetItems({"Conta Corrente", "Conta Poupança", "Conta Salário"});
  // Values runs parallel to the items: choosing the second, "Conta Poupança", stores P. Reordering
  // one list without the other would store the wrong account type.
  tipoConta->Values = {"C", "P", "S"};
  tipoConta->SetColumns(3);
  tipoConta->SetField(ui::BindField(&dsFuncionario, "TIPO_CONTA"));
  rotulo(i, "lbNumeroRegistro", "Número Registro", 16, 384, 110);
  edit(i, "DBEdit32", "CODIGO_RE", 16, 400, 90);
  caixa(i, "ckbEstagiario", "ESTAGIARIO", "Estagiário", 130, 402, 120);
  rotulo(i, "lbSalario", "Salário", 470, 384, 80);
  // Salary is display only on this tab; the amount that can be typed is SALARIO_CONTRATUAL under
  // "Admissão".
  edit(i, "dbeSalario", "SALARIO", 470, 400, 110, true);

  // --- "Admissão" ---
  QWidget* a = TabSheet2;
  rotulo(a, "lbCagedA", "Caged", 560, 64);
  DBEdit15 = edit(a, "DBEdit15", "ID_CAGED_ADMISSAO", 560, 80, 60);
  btnCagedA = new ui::SpeedButton(this, "btnCagedA", a);
  btnCagedA->SetCaption("...");
  btnCagedA->SetBounds(622, 80, 23, 21);
  edit(a, "dbeDescricaoCagedA", "DESCRICAO_CAGEDA", 648, 80, 250, true);
  rotulo(a, "lbDataAdmissao", "Data Admissão", 16, 12);
  DateEdit1 = data(a, "DateEdit1", "DATA_ADMISSAO", 16, 28);
  rotulo(a, "lbSalarioContratual", "Salário Contratual", 136, 12);
  DBEdit16 = edit(a, "DBEdit16", "SALARIO_CONTRATUAL", 136, 28, 120);
  caixa(a, "ckbAprendiz", "APRENDIZ", "Aprendiz", 276, 30, 120);
  caixa(a, "ckbContribuicaoSindicalAdmissao", "CONTRIBUICAO_SINDICAL_ADMISSAO", "Contribuiu Sindical Ano Admissão", 400,
        30);

  auto* gbExperiencia = new ui::GroupBox(this, "gbExperiencia", a);
  gbExperiencia->SetCaption("Contrato Experiência");
  gbExperiencia->SetBounds(16, 64, 520, 110);
  rotulo(gbExperiencia, "lbPrimeiroPeriodo", "Primeiro Período", 12, 22, 110);
  cbPrimeiroPeriodo = new ui::DBComboBox(this, "cbPrimeiroPeriodo", gbExperiencia);
  cbPrimeiroPeriodo->SetBounds(12, 38, 70, 21);
  cbPrimeiroPeriodo->SetItems({"30", "45", "60", "90"});
  cbPrimeiroPeriodo->SetField(ui::BindField(&dsFuncionario, "DIAS_PRIMEIRO_PERIODO"));
  rotulo(gbExperiencia, "lbDiasPrimeiro", "Dias", 86, 42, 40);
  rotulo(gbExperiencia, "lbInicioExperiencia", "Início", 136, 22, 100);
  // The four dates in this box are read-only because CalculaExperiencia and
  // CalculaProrrogacaoExperiencia derive them from the admission date and the two day counts.
  data(gbExperiencia, "dtInicioExperiencia", "DATA_INICIO_EXPERIENCIA", 136, 38, true);
  rotulo(gbExperiencia, "lbFinalExperiencia", "Final", 246, 22, 100);
  data(gbExperiencia, "dtFinalExperiencia", "DATA_FINAL_EXPERIENCIA", 246, 38, true);
  rotulo(gbExperiencia, "lbProrrogacao", "Prorrogação", 12, 62, 110);
  edtProrrogacao = edit(gbExperiencia, "edtProrrogacao", "DIAS_PRORROGACAO", 12, 78, 70);
  rotulo(gbExperiencia, "lbDiasProrrogacao", "Dias", 86, 82, 40);
  data(gbExperiencia, "dtInicioProrrogacao", "DATA_INICIO_PRORROGACAO", 136, 78, true);
  data(gbExperiencia, "dtFinalProrrogacao", "DATA_FINAL_PRORROGACAO", 246, 78, true);

  auto* gbExame = new ui::GroupBox(this, "gbExame", a);
  gbExame->SetCaption("Exame Médico");
  gbExame->SetBounds(16, 184, 520, 92);
  rgPeriodicidadeExame = new ui::DBRadioGroup(this, "rgPeriodicidadeExame", gbExame);
  rgPeriodicidadeExame->SetCaption("Periodicidade");
  rgPeriodicidadeExame->SetBounds(12, 20, 220, 62);
  rgPeriodicidadeExame->SetItems({"6 meses", "12 meses"});
  // The stored value is the number of months as text, matched by position with the items above.
  rgPeriodicidadeExame->Values = {"6", "12"};
  rgPeriodicidadeExame->SetColumns(2);
  rgPeriodicidadeExame->SetField(ui::BindField(&dsFuncionario, "PERIODICIDADE_EXAME"));
  rotulo(gbExame, "lbUltimoExame", "Realizado em", 246, 22, 100);
  dtUltimoExame = data(gbExame, "dtUltimoExame", "DATA_ULTIMO_EXAME", 246, 38);

  // Keeps the date as it was on entry, so that DateEdit1Exit can tell a real change from merely
  // passing through the field.
  DateEdit1->OnEnter = [this](ui::Component*) { admissaoAoEntrar_ = F("DATA_ADMISSAO").Value(); };
  DateEdit1->OnExit = ui::Handler(this, &TF_Entidade2_Funcionario::DateEdit1Exit);
  cbPrimeiroPeriodo->OnExit = ui::Handler(this, &TF_Entidade2_Funcionario::cbPrimeiroPeriodoExit);
  // Passing through the field while the record is only being viewed must not write to it, hence
  // the test.
  edtProrrogacao->OnExit = [this](ui::Component*) {
    if (Editando()) CalculaProrrogacaoExperiencia();
  };

  // --- "Dependentes": the list with its buttons beside it and in its menu ---
  {
    auto* barra = new ui::Panel(this, "pnlDependentes", TabSheet5);
    barra->SetAlign(ui::Align::Right);
    barra->SetWidth(110);
    int y = 8;
    // Each entry carries the address of a form member, through which the loop hands back the
    // button it creates. The loop has to come before the menu items and click handlers below,
    // which use those members.
    for (auto [nome, texto, alvo] : {std::tuple{"SpeedButton21", "&Adiciona", &SpeedButton21},
                                     std::tuple{"SpeedButton23", "&Modifica", &SpeedButton23},
                                     std::tuple{"SpeedButton22", "&Exclui", &SpeedButton22}}) {
      auto* b = new ui::SpeedButton(this, nome, barra);
      b->SetCaption(texto);
      b->SetBounds(6, y, 98, 24);
      *alvo = b;
      y += 28;
    }
    DBGrid1 = new ui::GridTableView(this, "DBGrid1", TabSheet5);
    DBGrid1->SetAlign(ui::Align::Client);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(&dsFuncDependente);
    cliente_tela::Coluna(this, DBGrid1, "ID_DEPENDENTE", "Código", 80);
    cliente_tela::Coluna(this, DBGrid1, "NOME", "Nome", 380);
    cliente_tela::Coluna(this, DBGrid1, "CPF", "CPF", 140);
    auto* m = cliente_tela::Menu(this, DBGrid1, "pmDependentes");
    cliente_tela::Item(*this, m, "miAdicionaDependente", "&Adiciona", "Ins", SpeedButton21);
    cliente_tela::Item(*this, m, "miModificaDependente", "&Modifica", "Alt+Enter", SpeedButton23);
    cliente_tela::Item(*this, m, "miExcluiDependente", "&Exclui", "Ctrl+Del", SpeedButton22);
    SpeedButton21->OnClick = ui::Handler(this, &TF_Entidade2_Funcionario::SpeedButton21Click);
    SpeedButton23->OnClick = ui::Handler(this, &TF_Entidade2_Funcionario::SpeedButton23Click);
    SpeedButton22->OnClick = ui::Handler(this, &TF_Entidade2_Funcionario::SpeedButton22Click);
    // A double click acts as "Modifica". It calls the handler directly instead of clicking the
    // button, so it tests Enabled itself.
    DBGrid1->OnDblClick = [this](ui::Component*) {
      if (SpeedButton23->Enabled()) SpeedButton23Click(SpeedButton23);
    };
  }

  // --- "Cálculo" ---
  QWidget* c = TabSheet6;
  struct Caixa {
    const char* nome;
    const char* campo;
    const char* texto;
  };
  // The campo texts must match the query's field names exactly. POSSUI_ADICIONAL_PERICULOSIDAD
  // lacks its last letter and is 30 characters long, the classic Oracle limit for a name;
  // completing the word would break the binding.
  const Caixa esquerda[] = {
      {"ckbPericulosidade", "POSSUI_ADICIONAL_PERICULOSIDAD", "Possui Adicional Periculosidade"},
      {"ckbInsalubridade", "POSSUI_ADICIONAL_INSALUBRIDADE", "Possui Adicional Insalubridade"},
      {"ckbContribuiPrevidencia", "CONTRIBUI_PREVIDENCIA", "Contribui Previdência"},
      {"ckbContribuiMensalidade", "CONTRIBUI_MENSALIDADE", "Contribui Mensalidade Social"},
      {"ckbValeTransporte", "UTILIZA_VALE_TRANSPORTE", "Utiliza Vale Transporte"},
      {"ckbCestaBasica", "RECEBE_CESTA_BASICA", "Recebe Cesta Básica"},
      {"ckbAdiantamento", "RECEBE_ADIANTAMENTO_SALARIAL", "Recebe Adiantamento Salarial"},
  };
  const Caixa direita[] = {
      {"ckbHoraExtra", "RECEBE_HORA_EXTRA", "Recebe Hora Extra"},
      {"ckbCartaoPonto", "CARTAO_PONTO_AUTOMATICO", "Cartão Ponto Automático"},
      {"ckbConfederativa", "CONTRIBUI_CONFEDERATIVA", "Contribui Confederativa"},
      {"ckbValeRefeicao", "UTILIZA_VALE_REFEICAO", "Utiliza Vale Refeição"},
      {"ckbGratificacao", "RECEBE_GRATIFICACAO_FUNCAO", "Recebe Gratificação Função"},
      {"ckbContribuiSindical", "CONTRIBUI_SINDICAL", "Contribui Sindical"},
  };
  int y = 16;
  for (const Caixa& k : esquerda) {
    ui::DBCheckBox* b = caixa(c, k.nome, k.campo, k.texto, 16, y, 250);
    // This box is picked out by its field name because the percentage depends on it. The OnClick
    // set further down uses the pointer without a test, so the entry must stay in the list under
    // this name.
    if (std::string(k.campo) == "POSSUI_ADICIONAL_INSALUBRIDADE") ckbInsalubridade = b;
    y += 26;
  }
  y = 16;
  for (const Caixa& k : direita) {
    caixa(c, k.nome, k.campo, k.texto, 340, y, 250);
    y += 26;
  }
  // Placed by hand beside the second line of the left column, whose box is at y = 16 + 26 = 42.
  // Reordering that list means moving this edit and its % label too.
  edtPercentualInsalubridade = edit(c, "edtPercentualInsalubridade", "PERCENTUAL_INSALUBRIDADE", 250, 40, 60);
  lbPercentualInsalubridade = rotulo(c, "lbPercentualInsalubridade", "%", 314, 44, 20);
  // The DB check box writes its field after the click: the percentage follows the box itself.
  ckbInsalubridade->OnClick = [this](ui::Component*) { MostraPercentualInsalubridade(ckbInsalubridade->Checked()); };

  // The handler works on controls of several sub-tabs, so it is attached once all of them exist.
  PageControl3->OnChange = ui::Handler(this, &TF_Entidade2_Funcionario::PageControl3Change);
}

// Changes only what is shown; a percentage already in the record stays there when the box is
// cleared.
void TF_Entidade2_Funcionario::MostraPercentualInsalubridade(bool visivel) {
  edtPercentualInsalubridade->SetVisible(visivel);
  lbPercentualInsalubridade->SetVisible(visivel);
}

// Finds the FPAS code and description set in the company's payroll parameters. Returns false, with
// both outputs null, when the company has no parameter row or the row points to no FPAS; if
// several rows match, the first one read is used.
bool TF_Entidade2_Funcionario::FpasDaEmpresa(const db::Value& empresa, db::Value& codigo, db::Value& descricao) {
  auto q = Sessao().Prepare(std::string("select ") + kMarca +
                            " f.codigo_fpas, f.descricao from talvo_rh.fpas f, talvo_rh.parametro_folha p"
                            " where f.id_fpas = p.id_fpas and p.codigo_empresa = :codigo_empresa");
  q.Bind("codigo_empresa", empresa);
  // Assigned apart (not through a conditional with a temporary): GCC 12 at -O3 takes the
  // temporary's destruction for a free of a stack object (-Wfree-nonheap-object).
  codigo = db::Value();
  descricao = db::Value();
  // Both outputs were cleared above, so a caller that reuses its variables does not keep values
  // from an earlier company.
  if (!q.Step()) return false;
  codigo = q.Column(0);
  descricao = q.Column(1);
  return true;
}

// Called on entering the payroll tab: goes back to the first sub-tab and fills in a missing FPAS.
void TF_Entidade2_Funcionario::EntraFolha() {
  PageControl3->SetActivePage(TabSheet8);
  if (qryFuncionario.Active() && !qryFuncionario.IsEmpty() && F("CODIGO_FPAS").IsNull()) {
    // A record without FPAS takes the company's.
    db::Value codigo, descricao;
    if (FpasDaEmpresa(db::Value(F("CODIGO_EMPRESA").AsFloat()), codigo, descricao)) {
      // The record has to be in edit before its fields are written. Code and description are set
      // together, since the description shown comes from a field of its own and would otherwise
      // stay blank.
      Edita();
      F("CODIGO_FPAS").SetValue(codigo);
      F("DESCRICAO_FPAS").SetValue(descricao);
    }
  }
  // Called directly so that the checks for "Identificação" run even if that sub-tab was already
  // the active one.
  PageControl3Change(PageControl3);
}

// Prepares a sub-tab each time it is shown. "Dependentes" and "Demissão" need nothing here, and
// with the query closed there is no record to prepare for.
void TF_Entidade2_Funcionario::PageControl3Change(ui::Component*) {
  if (!qryFuncionario.Active()) return;
  ui::TabSheet* aba = PageControl3->ActivePage();
  if (aba == TabSheet8) {
    // The FPAS is the company's unless its payroll parameter lets it be personalised; a record
    // without company yet reads the current company's parameter.
    const double empresa = qryFuncionario.IsEmpty() || F("CODIGO_EMPRESA").AsFloat() == 0
                               ? static_cast<double>(EmpresaAtual())
                               : F("CODIGO_EMPRESA").AsFloat();
    // MAX without GROUP BY returns exactly one row even when the company has no parameters; NVL
    // then turns its null into 0, so a company without parameters cannot personalise the FPAS.
    const bool personaliza =
        Sessao()
            .QueryValue(std::string("SELECT ") + kMarca +
                            " NVL(MAX(P.PERMITE_PERSONALIZAR_FPAS), 0) FROM TALVO_RH.PARAMETRO_FOLHA P"
                            " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                        {{"CODIGO_EMPRESA", db::Value(empresa)}})
            .AsInteger() != 0;
    DBEdit14->SetEnabled(personaliza);
    btnFPas->SetEnabled(personaliza);
    DBEdit14->SetColor(QApplication::palette().color(personaliza ? QPalette::Base : QPalette::Button));
  } else if (aba == TabSheet2) {
    // The experience dates are recalculated on arrival, and writing them needs the record in edit.
    Edita();
    if (!F("DATA_ADMISSAO").IsNull()) CalculaExperiencia();
    // A contractual salary once stored is no longer this screen's to change.
    const bool livre = F("SALARIO_CONTRATUAL").AsFloat() == 0;
    DBEdit16->SetEnabled(livre);
    DBEdit16->SetColor(QApplication::palette().color(livre ? QPalette::Base : QPalette::Button));
  } else if (aba == tsArquivosDigitais) {
    AbreArquivos();
  } else if (aba == TabSheet6) {
    Edita();
    // Sets the percentage from the stored flag, because the OnClick of the box covers only changes
    // made by the user.
    MostraPercentualInsalubridade(F("POSSUI_ADICIONAL_INSALUBRIDADE").AsInteger() == 1);
  }
}

// Recalculates the experience contract from the new admission date and may suggest the exam date.
void TF_Entidade2_Funcionario::DateEdit1Exit(ui::Component*) {
  if (!Editando()) return;
  if (!F("DATA_ADMISSAO").IsNull()) CalculaExperiencia();
  // The admission date is offered as the exam date only if none is recorded and the admission
  // changed during this visit to the field. An exam date already present is kept, and one that was
  // cleared does not come back just by tabbing through.
  if (F("DATA_ULTIMO_EXAME").IsNull() && F("DATA_ADMISSAO").AsString() != admissaoAoEntrar_.AsString())
    F("DATA_ULTIMO_EXAME").SetValue(F("DATA_ADMISSAO").Value());
}

// A change of the first period moves the end date and the extension, but without an admission date
// there is no day to count from.
void TF_Entidade2_Funcionario::cbPrimeiroPeriodoExit(ui::Component*) {
  if (!Editando() || F("DATA_ADMISSAO").IsNull()) return;
  CalculaExperiencia();
}

// 90 days pass and 91 are refused. CalculaExperiencia calls it before writing any date.
void TF_Entidade2_Funcionario::RecusaPrimeiroPeriodoLongo() {
  if (F("DIAS_PRIMEIRO_PERIODO").AsInteger() <= kDiasContratoExperiencia) return;
  // The outer page is activated first and then the sub-tab, so the combo named in the message is
  // on screen whichever tab was open.
  PageControl1->SetActivePage(tbsFolhaPagamento);
  PageControl3->SetActivePage(TabSheet2);
  Para(nullptr, cbPrimeiroPeriodo,
       "O primeiro período do contrato de experiência não pode passar de 90 dias, que é o prazo total do contrato!",
       false);
}

// Needs a filled admission date and a record in edit, which its callers see to. Example: admission
// on 1 March with 30 days gives a first period from 1 to 30 March; an empty extension becomes 90 -
// 30 = 60 days, from 31 March to 29 May.
void TF_Entidade2_Funcionario::CalculaExperiencia() {
  RecusaPrimeiroPeriodoLongo();
  // A TDateTime holds the day in its whole part and the time in its fraction, so floor leaves the
  // plain date.
  const db::TDateTime admissao = std::floor(F("DATA_ADMISSAO").AsDateTime());
  const int64_t primeiro = F("DIAS_PRIMEIRO_PERIODO").AsInteger();
  F("DATA_INICIO_EXPERIENCIA").SetAsDateTime(admissao);
  // The admission day counts as the first day, hence the - 1.
  F("DATA_FINAL_EXPERIENCIA").SetAsDateTime(admissao + static_cast<double>(primeiro) - 1);
  // Only an empty extension gets the default. A 0 already there means no extension and is kept.
  if (F("DIAS_PRORROGACAO").IsNull()) F("DIAS_PRORROGACAO").SetAsInteger(kDiasContratoExperiencia - primeiro);
  CalculaProrrogacaoExperiencia();
}

// Limits the extension to the days left and derives its dates. It runs on leaving the extension
// field and at the end of CalculaExperiencia, which must have set DATA_FINAL_EXPERIENCIA first.
void TF_Entidade2_Funcionario::CalculaProrrogacaoExperiencia() {
  const int64_t primeiro = F("DIAS_PRIMEIRO_PERIODO").AsInteger();
  // Without a first period there is nothing to extend from (no admission yet).
  if (F("DIAS_PRORROGACAO").AsInteger() > 0 && !F("DATA_FINAL_EXPERIENCIA").IsNull()) {
    // With a first period of 60, an extension of 45 would make 105 days, so it is cut to 30.
    if (F("DIAS_PRORROGACAO").AsInteger() + primeiro > kDiasContratoExperiencia)
      F("DIAS_PRORROGACAO").SetAsInteger(kDiasContratoExperiencia - primeiro);
    // The extension starts the day after the first period ends, leaving no gap and no overlap.
    const db::TDateTime inicio = std::floor(F("DATA_FINAL_EXPERIENCIA").AsDateTime()) + 1;
    F("DATA_INICIO_PRORROGACAO").SetAsDateTime(inicio);
    F("DATA_FINAL_PRORROGACAO").SetAsDateTime(inicio + static_cast<double>(F("DIAS_PRORROGACAO").AsInteger()) - 1);
  }
  // A test of its own, not an else, because the cut above can itself bring the extension to 0.
  // With a first period of 90 and an extension of 30, the dates just written cover no days and are
  // cleared here. A negative count also ends as 0.
  if (F("DIAS_PRORROGACAO").AsInteger() <= 0) {
    F("DIAS_PRORROGACAO").SetAsInteger(0);
    F("DATA_INICIO_PRORROGACAO").Clear();
    F("DATA_FINAL_PRORROGACAO").Clear();
  }
}

// --- the copy of another record's payroll set-up ------------------------------------------------------

namespace {
// The edit's whole number; 0 when empty or not a number.
double CodigoDigitado(const std::string& texto) {
  // The whole text must be a number once the outer spaces are trimmed: " 123 " gives 123, while
  // "12a" and "12.5" give 0.
  bool ok = false;
  const qlonglong n = QString::fromStdString(texto).trimmed().toLongLong(&ok);
  return ok ? static_cast<double>(n) : 0.0;
}
}  // namespace

// Shows the name that belongs to the typed code, so the user can check whose data will be copied
// before pressing "Copiar".
void TF_Entidade2_Funcionario::edtFuncionarioExit(ui::Component*) {
  if (edtFuncionario->Text().empty()) return;
  lblFuncionario->SetCaption(
      BuscaCampo("TALVO_RH.Funcionario", "nome", "CODIGO_FUNCIONARIO", db::Value(CodigoDigitado(edtFuncionario->Text())))
          .AsString());
}

// Copies the payroll data of the typed employee into the record on screen. The work is done by a
// database procedure, so the form then has to read its record again.
void TF_Entidade2_Funcionario::btnExecutarCopiaClick(ui::Component*) {
  if (!btnExecutarCopia->Enabled() || !qryFuncionario.Active() || qryFuncionario.IsEmpty()) return;
  // Both keys are taken now because the fields cannot be read once the query is closed; they serve
  // to reopen it and find the row again.
  const db::Value destino = F("CODIGO_FUNCIONARIO").Value();
  const db::Value entidade = F("ID_ENTIDADE").Value();
  db::Database& base = DataModule_Library->Database1;
  Sessao().ExecuteWith("BEGIN talvo_rh.pkg_funcionario.copiar_dados_funcionario(:p_funcionario_origem, :p_funcionario_destino); END;",
                       {{"p_funcionario_origem", db::Value(CodigoDigitado(edtFuncionario->Text()))},
                        {"p_funcionario_destino", destino}});
  // The copy is final from here on: cancelling the edit on screen afterwards does not undo it.
  if (base.InTransaction()) base.Commit();
  // The record read again as stored (its unsaved changes dropped), with the same parameters.
  if (Editando()) qryFuncionario.Cancel();
  // Cancel drops only the row being edited. This call also drops changes already posted to the
  // cache, which could otherwise be applied over the copied data.
  qryFuncionario.CancelUpdates();
  qryFuncionario.Close();
  qryFuncionario.ParamByName("ID_ENTIDADE").SetValue(entidade);
  qryFuncionario.Open();
  // The query is opened by entity, so the same employee is looked for by code; if it is no longer
  // among the rows, the first one is shown.
  if (!qryFuncionario.Locate("CODIGO_FUNCIONARIO", destino)) qryFuncionario.First();
  // A record with a dismissal date stays in browse.
  if (!qryFuncionario.IsEmpty() && F("DATA_DEMISSAO").IsNull()) qryFuncionario.Edit();  // shown records are in edit
}
