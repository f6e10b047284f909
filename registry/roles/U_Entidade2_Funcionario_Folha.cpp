// The employee form's payroll tab: its sub-tabs, with "Admissão" (admission
// date, contractual salary, the experience contract and the medical exam)
// and "Cálculo" (the payroll flags) built here. The experience contract is
// at most 90 days in all: a first period longer than that is refused, and
// the extension is cut to what is left.
#include <QApplication>
#include <QPalette>
#include <cmath>

#include "platform/ui/FieldDataLink.h"
#include "registry/roles/U_Entidade2_Funcionario.h"

namespace {

constexpr int kDiasContratoExperiencia = 90;

}  // namespace

void TF_Entidade2_Funcionario::CriaFolha() {
  PageControl3 = new ui::PageControl(this, "PageControl3", tbsFolhaPagamento);
  PageControl3->SetAlign(ui::Align::Client);
  auto aba = [this](const char* nome, const char* titulo) {
    auto* t = new ui::TabSheet(this, nome, PageControl3);
    t->SetCaption(titulo);
    return t;
  };
  auto aindaNao = [this](ui::TabSheet* t) {
    new ui::Label(this, std::string("lb") + t->Name(), t, "Função não disponível nesta versão.", {16, 16, 400, 16});
  };
  TabSheet8 = aba("TabSheet8", "Identificação");
  TabSheet2 = aba("TabSheet2", "Admissão");
  TabSheet5 = aba("TabSheet5", "Dependentes");
  TabSheet6 = aba("TabSheet6", "Cálculo");
  tsDemissao = aba("tsDemissao", "Demissão");
  tsArquivosDigitais = aba("tsArquivosDigitais", "Arquivos Digitais");
  for (ui::TabSheet* t : {TabSheet8, TabSheet5, tsDemissao, tsArquivosDigitais}) aindaNao(t);

  auto rotulo = [this](QWidget* pai, const char* nome, const char* texto, int x, int y, int w = 160) {
    return new ui::Label(this, nome, pai, texto, {x, y, w, 14});
  };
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

  // --- "Admissão" ---
  QWidget* a = TabSheet2;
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
  rgPeriodicidadeExame->Values = {"6", "12"};
  rgPeriodicidadeExame->SetColumns(2);
  rgPeriodicidadeExame->SetField(ui::BindField(&dsFuncionario, "PERIODICIDADE_EXAME"));
  rotulo(gbExame, "lbUltimoExame", "Realizado em", 246, 22, 100);
  dtUltimoExame = data(gbExame, "dtUltimoExame", "DATA_ULTIMO_EXAME", 246, 38);

  DateEdit1->OnEnter = [this](ui::Component*) { admissaoAoEntrar_ = F("DATA_ADMISSAO").Value(); };
  DateEdit1->OnExit = ui::Handler(this, &TF_Entidade2_Funcionario::DateEdit1Exit);
  cbPrimeiroPeriodo->OnExit = ui::Handler(this, &TF_Entidade2_Funcionario::cbPrimeiroPeriodoExit);
  edtProrrogacao->OnExit = [this](ui::Component*) {
    if (Editando()) CalculaProrrogacaoExperiencia();
  };

  // --- "Cálculo" ---
  QWidget* c = TabSheet6;
  struct Caixa {
    const char* nome;
    const char* campo;
    const char* texto;
  };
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
    if (std::string(k.campo) == "POSSUI_ADICIONAL_INSALUBRIDADE") ckbInsalubridade = b;
    y += 26;
  }
  y = 16;
  for (const Caixa& k : direita) {
    caixa(c, k.nome, k.campo, k.texto, 340, y, 250);
    y += 26;
  }
  edtPercentualInsalubridade = edit(c, "edtPercentualInsalubridade", "PERCENTUAL_INSALUBRIDADE", 250, 40, 60);
  lbPercentualInsalubridade = rotulo(c, "lbPercentualInsalubridade", "%", 314, 44, 20);
  // The DB check box writes its field after the click: the percentage follows the box itself.
  ckbInsalubridade->OnClick = [this](ui::Component*) { MostraPercentualInsalubridade(ckbInsalubridade->Checked()); };

  PageControl3->OnChange = ui::Handler(this, &TF_Entidade2_Funcionario::PageControl3Change);
}

void TF_Entidade2_Funcionario::MostraPercentualInsalubridade(bool visivel) {
  edtPercentualInsalubridade->SetVisible(visivel);
  lbPercentualInsalubridade->SetVisible(visivel);
}

void TF_Entidade2_Funcionario::PageControl3Change(ui::Component*) {
  if (!qryFuncionario.Active()) return;
  ui::TabSheet* aba = PageControl3->ActivePage();
  if (aba == TabSheet2) {
    Edita();
    if (!F("DATA_ADMISSAO").IsNull()) CalculaExperiencia();
    // A contractual salary once stored is no longer this screen's to change.
    const bool livre = F("SALARIO_CONTRATUAL").AsFloat() == 0;
    DBEdit16->SetEnabled(livre);
    DBEdit16->SetColor(QApplication::palette().color(livre ? QPalette::Base : QPalette::Button));
  } else if (aba == TabSheet6) {
    Edita();
    MostraPercentualInsalubridade(F("POSSUI_ADICIONAL_INSALUBRIDADE").AsInteger() == 1);
  }
}

void TF_Entidade2_Funcionario::DateEdit1Exit(ui::Component*) {
  if (!Editando()) return;
  if (!F("DATA_ADMISSAO").IsNull()) CalculaExperiencia();
  if (F("DATA_ULTIMO_EXAME").IsNull() && F("DATA_ADMISSAO").AsString() != admissaoAoEntrar_.AsString())
    F("DATA_ULTIMO_EXAME").SetValue(F("DATA_ADMISSAO").Value());
}

void TF_Entidade2_Funcionario::cbPrimeiroPeriodoExit(ui::Component*) {
  if (!Editando() || F("DATA_ADMISSAO").IsNull()) return;
  CalculaExperiencia();
}

void TF_Entidade2_Funcionario::RecusaPrimeiroPeriodoLongo() {
  if (F("DIAS_PRIMEIRO_PERIODO").AsInteger() <= kDiasContratoExperiencia) return;
  PageControl1->SetActivePage(tbsFolhaPagamento);
  PageControl3->SetActivePage(TabSheet2);
  Para(nullptr, cbPrimeiroPeriodo,
       "O primeiro período do contrato de experiência não pode passar de 90 dias, que é o prazo total do contrato!",
       false);
}

void TF_Entidade2_Funcionario::CalculaExperiencia() {
  RecusaPrimeiroPeriodoLongo();
  const db::TDateTime admissao = std::floor(F("DATA_ADMISSAO").AsDateTime());
  const int64_t primeiro = F("DIAS_PRIMEIRO_PERIODO").AsInteger();
  F("DATA_INICIO_EXPERIENCIA").SetAsDateTime(admissao);
  F("DATA_FINAL_EXPERIENCIA").SetAsDateTime(admissao + static_cast<double>(primeiro) - 1);
  if (F("DIAS_PRORROGACAO").IsNull()) F("DIAS_PRORROGACAO").SetAsInteger(kDiasContratoExperiencia - primeiro);
  CalculaProrrogacaoExperiencia();
}

void TF_Entidade2_Funcionario::CalculaProrrogacaoExperiencia() {
  const int64_t primeiro = F("DIAS_PRIMEIRO_PERIODO").AsInteger();
  // Without a first period there is nothing to extend from (no admission yet).
  if (F("DIAS_PRORROGACAO").AsInteger() > 0 && !F("DATA_FINAL_EXPERIENCIA").IsNull()) {
    if (F("DIAS_PRORROGACAO").AsInteger() + primeiro > kDiasContratoExperiencia)
      F("DIAS_PRORROGACAO").SetAsInteger(kDiasContratoExperiencia - primeiro);
    const db::TDateTime inicio = std::floor(F("DATA_FINAL_EXPERIENCIA").AsDateTime()) + 1;
    F("DATA_INICIO_PRORROGACAO").SetAsDateTime(inicio);
    F("DATA_FINAL_PRORROGACAO").SetAsDateTime(inicio + static_cast<double>(F("DIAS_PRORROGACAO").AsInteger()) - 1);
  }
  if (F("DIAS_PRORROGACAO").AsInteger() <= 0) {
    F("DIAS_PRORROGACAO").SetAsInteger(0);
    F("DATA_INICIO_PRORROGACAO").Clear();
    F("DATA_FINAL_PRORROGACAO").Clear();
  }
}
