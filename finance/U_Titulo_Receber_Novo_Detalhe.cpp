/*
 * Builds and runs the detail screen of one receivable title, working on the current record of the
 * list's query rather than on a dataset of its own. The constructor lays out the controls and
 * events, FormCreate binds them to the list's data source, and FormShow then replays the header
 * rules for the record at hand. Editing flows through exit handlers, which look up descriptions,
 * refuse inactive codes and derive bank, account, interest and converted values in the record.
 * Lookup buttons write the chosen code and call the same handlers, so typed and picked codes obey
 * the same rules. The old and new bank and account pairs, the mora and multa rates and
 * PesquisarConta carry state between handlers, so the order in which they run matters.
 */
#include "finance/U_Titulo_Receber_Novo_Detalhe.h"

#include <QRadioButton>
#include <QString>
#include <cmath>
#include <map>

#include "finance/U_Titulo_Receber_NovoSql.h"
#include "finance/U_Titulo_Receber_Novo.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"

// Points at the most recently constructed detail. The destructor clears it only when it still
// refers to the form being destroyed, so destroying an older detail leaves a newer one reachable.
TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe = nullptr;

namespace {

// White marks a field open for typing and kBotao a locked one. Habilita can also paint a disabled
// field with ui::ReadOnlyColor, chosen by its cinza argument.
const QColor kJanela(Qt::white);
const QColor kBotao(240, 240, 240);

std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
// Goes through QString so that accented letters are raised too: "são" becomes "SÃO", which a
// byte-by-byte toupper would not do on UTF-8 text.
std::string Upper(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }
// Null and blank-only text both count as empty, but "0" does not. Where zero also means no value,
// the caller has to test it separately, as ValidaContaCorrente does with the correspondent's
// account.
bool Vazio(const db::Field& f) { return f.IsNull() || Trim(f.AsString()).empty(); }
bool Vazio(const db::Value& v) { return v.IsNull() || Trim(v.AsString()).empty(); }
// Turns null into an empty string before any text is read, so comparisons such as Texto(x) == "1"
// come out false for a null instead of depending on how a null value converts.
std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }

// Origin letters in the order of the origin group (tuition only with the
// academic module).
struct Origem {
  const char* valor;
  const char* nome;
};
// The letters are what the ORIGEM field stores, and the rules below compare against them
// literally. FormCreate adds each name and its letter in the same pass, so the position of a
// button and the position in Values stay aligned even when an entry is left out.
const Origem kOrigens[] = {{"D", "Diversos"},     {"P", "Previsões"},    {"F", "Faturamento"}, {"T", "Contrato"},
                           {"A", "Adiantamento"}, {"M", "Mensalidades"}, {"O", "Conversão"}};

// The companies a company-bound row may belong to: the company or a company
// it is a branch of.
const char* const kEmpresaOuMatriz =
    "(%1 = :CODIGO_EMPRESA OR %1 IN (SELECT F.CODIGO_EMPRESA FROM TALVO_FIS.FILIAL F"
    " WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))";
// QString::arg fills both %1 marks with the column, so "CC.CODIGO_EMPRESA" gives
// (CC.CODIGO_EMPRESA = :CODIGO_EMPRESA OR CC.CODIGO_EMPRESA IN (...)). The column goes into the
// statement as plain text, so pass a fixed column name and never typed input. Each statement that
// uses the result must have its CODIGO_EMPRESA parameter set before it is opened.
std::string EmpresaOuMatriz(const std::string& coluna) {
  return QString(kEmpresaOuMatriz).arg(QString::fromStdString(coluna)).toStdString();
}

}  // namespace

// --- construction ----------------------------------------------------------------

ui::SpeedButton* TF_Titulo_Receber_Novo_Detalhe::Botao(const char* nome, QWidget* pai, int x, int y) {
  // The component name matters as well as the pointer: CodigoKeyDown finds the button by this name
  // when F3 is pressed in the matching field.
  auto* b = new ui::SpeedButton(this, nome, pai);
  b->SetCaption("...");
  b->SetBounds(x, y, 22, 21);
  return b;
}

// Creates the controls first, then connects the handlers, since the connections dereference the
// control members. No field is bound here; that waits for FormCreate, which needs the list. The
// owner should be the list itself, because Lista looks there first.
TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(ui::Component* owner)
    : TF_DetailGrid2(owner, "F_Titulo_Receber_Novo_Detalhe") {
  SetCaption("Detalhes do Título a Receber");
  SetClientSize(1008, 641);
  b_parcela = AddToolButton(*this, ToolBar1, "b_parcela", "G&erar Parcelas", "Gera as parcelas do Título");
  B_EnviarAprovacao = AddToolButton(*this, ToolBar1, "B_EnviarAprovacao", "Enviar Aprovação", "Enviar para Aprovação");
  // Starts hidden; AtualizaBotaoAprovacao is called at the end of each show and whenever the
  // origin changes.
  B_EnviarAprovacao->SetVisible(false);

  db::Database* base = &DataModule_Library->Database1;
  // All the screen's helper queries share the library's connection. Their statements are set once
  // here, and later code just closes them, sets the parameters and opens them again for the
  // current title or company.
  for (db::Query* q : {&Q_Parametros, &Q_Parametro, &Q_ParametrosVenda, &Q_Documento, &Q_ContaContabil, &Q_Baixa,
                       &Q_Moedas, &Q_Resumo, &Q_Bordero, &Q_Cotacao})
    q->SetDatabase(base);
  Q_Parametros.SQL().SetText(
      "SELECT /*PRG #4050*/ CODIGO_ESPECIE_COBRANCA, JUROS_MORA, OBRIG_APROV_RECEBER_MANUAIS"
      " FROM TALVO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa");
  // Two queries read the same parameter table on purpose. Q_Parametros is opened by FormShow for
  // the company the title had at that moment, while Q_Parametro is reopened by DBEdit30Exit each
  // time the company field is left, so it follows the company being typed.
  Q_Parametro.SQL().SetText("SELECT /*PRG #4050*/ * FROM TALVO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa");
  Q_ParametrosVenda.SQL().SetText(
      "SELECT /*PRG# 4048*/ DESCONTO_ABATIMENTO_BOLETO, CODIGO_INSTRUCAO_CANCELAMENTO FROM TALVO_VEN.PARAMETROS"
      " WHERE CODIGO_EMPRESA = :codigo_empresa");
  Q_Documento.SQL().SetText(
      "SELECT /*PRG #4050*/ NUMERO_DOCUMENTO FROM TALVO_FIN.V_RELACIONAMENTO_TITULO_RECEB"
      " WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial");
  Q_ContaContabil.SQL().SetText(titulo_sql::kContaContabil);
  Q_Baixa.SQL().SetText(titulo_sql::kBaixa);
  Q_Moedas.SQL().SetText(titulo_sql::kMoedasRecebimento);
  Q_Resumo.SQL().SetText(titulo_sql::kResumo);
  Q_Bordero.SQL().SetText(titulo_sql::kBordero);
  Q_Cotacao.SQL().SetText(titulo_sql::kCotacao);
  // The formats are applied after each open, when the result's fields can be found, and a column
  // that is not there is skipped. DBEdit13Exit may later replace the format of VALOR_LIQUIDO, and
  // the next open of the history puts this one back.
  Q_Baixa.AfterOpen = [](db::DataSet& ds) {
    for (const char* c : {"VALOR", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_COTACAO"})
      if (db::Field* f = ds.FindField(c)) f->DisplayFormat = "##,###,##0.00";
  };

  pnlSituacaoAprovacao = new ui::Panel(this, "pnlSituacaoAprovacao", this);
  pnlSituacaoAprovacao->SetAlign(ui::Align::Top);
  pnlSituacaoAprovacao->SetHeight(22);
  pnlSituacaoAprovacao->SetVisible(false);
  DBText_DESCRICAO_SITUACAO = new ui::DBText(this, "DBText_DESCRICAO_SITUACAO", pnlSituacaoAprovacao);
  DBText_DESCRICAO_SITUACAO->SetBounds(8, 4, 300, 14);

  pnlCabecalho = new ui::Panel(this, "pnlCabecalho", this);
  pnlCabecalho->SetAlign(ui::Align::Top);
  pnlCabecalho->SetHeight(262);
  // These helpers keep the layout in one place: a label is 140 wide unless the caller widens it,
  // an edit is 21 high, and a DBText sits 3 lower than the given y so that its text lines up with
  // an edit placed at the same y.
  auto rotulo = [this](const char* nome, const std::string& texto, int x, int y, QWidget* pai) {
    auto* l = new ui::Label(this, nome, pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, 140, 14);
    return l;
  };
  auto edit = [this](const char* nome, int x, int y, int w, QWidget* pai) {
    auto* e = new ui::DBEdit(this, nome, pai);
    e->SetBounds(x, y, w, 21);
    return e;
  };
  auto texto = [this](const char* nome, int x, int y, int w, QWidget* pai) {
    auto* t = new ui::DBText(this, nome, pai);
    t->SetBounds(x, y + 3, w, 15);
    return t;
  };
  QWidget* h = pnlCabecalho;
  // Column 1
  rotulo("lblLocal", "Local", 8, 4, h);
  DBEdit11 = edit("DBEdit11", 8, 20, 50, h);
  b_Local = Botao("b_Local", h, 60, 20);
  DBTextLocal = texto("DBTextLocal", 86, 20, 220, h);
  rotulo("lblEmpresa", "Empresa", 8, 44, h);
  DBEdit30 = edit("DBEdit30", 8, 60, 50, h);
  b_empresa = Botao("b_empresa", h, 60, 60);
  DBTextEmpresa = texto("DBTextEmpresa", 86, 60, 220, h);
  rotulo("lblEspecie", "Espécie", 8, 84, h);
  DBEdit12 = edit("DBEdit12", 8, 100, 50, h);
  B_Especie = Botao("B_Especie", h, 60, 100);
  DBTextEspecie = texto("DBTextEspecie", 86, 100, 220, h);
  rotulo("lblNumero", "Número", 8, 124, h);
  DBEdit1 = edit("DBEdit1", 8, 140, 140, h);
  rotulo("lblChave", "Chave", 160, 124, h);
  DBTextChave = texto("DBTextChave", 160, 140, 120, h);
  rotulo("lblCliente", "Cliente", 8, 164, h);
  DBEdit2 = edit("DBEdit2", 8, 180, 70, h);
  b_cliente = Botao("b_cliente", h, 80, 180);
  DBTextCliente = texto("DBTextCliente", 106, 180, 220, h);
  Label32 = rotulo("Label32", "CNPJ", 8, 206, h);
  Label32->SetWidth(300);
  rotulo("lblCedente", "Cedente", 8, 222, h);
  edtCedente = edit("edtCedente", 8, 238, 70, h);
  btnCedente = Botao("btnCedente", h, 80, 238);
  DBTextCedente = texto("DBTextCedente", 106, 238, 220, h);
  // Column 2
  rotulo("lblEmitente", "Emitente", 336, 4, h);
  DBEdit14 = edit("DBEdit14", 336, 20, 70, h);
  b_emitente = Botao("b_emitente", h, 408, 20);
  DBTextEmitente = texto("DBTextEmitente", 434, 20, 220, h);
  rotulo("lblAgente", "Agente", 336, 44, h);
  DBEdit16 = edit("DBEdit16", 336, 60, 70, h);
  b_representante = Botao("b_representante", h, 408, 60);
  DBTextRepresentante = texto("DBTextRepresentante", 434, 60, 220, h);
  Label4 = rotulo("Label4", "Empenho", 336, 84, h);
  DBEdit3 = edit("DBEdit3", 336, 100, 70, h);
  b_empenho = Botao("b_empenho", h, 408, 100);
  DBTextEmpenho = texto("DBTextEmpenho", 434, 100, 220, h);
  LabelObjetoCusto = rotulo("LabelObjetoCusto", "Objeto Custo", 336, 124, h);
  DBEdit15 = edit("DBEdit15", 336, 140, 70, h);
  b_objeto_custo = Botao("b_objeto_custo", h, 408, 140);
  DBTextObjetoCusto = texto("DBTextObjetoCusto", 434, 140, 220, h);
  // Shown for companies that require a cost object.
  for (ui::Control* c : std::initializer_list<ui::Control*>{LabelObjetoCusto, DBEdit15, b_objeto_custo, DBTextObjetoCusto})
    c->SetVisible(false);
  rotulo("lblEspecieCobranca", "Espécie Cobrança", 336, 164, h);
  DBEdit8 = edit("DBEdit8", 336, 180, 70, h);
  b_Especie_Cobranca = Botao("b_Especie_Cobranca", h, 408, 180);
  DBTextEspecieCobranca = texto("DBTextEspecieCobranca", 434, 180, 220, h);
  rotulo("lblBanco", "Banco", 336, 204, h);
  DBEdit27 = edit("DBEdit27", 336, 220, 70, h);
  b_banco = Botao("b_banco", h, 408, 220);
  DBTextBanco = texto("DBTextBanco", 434, 220, 220, h);
  // Column 3
  LabelContaCorrente = rotulo("LabelContaCorrente", "Conta Corrente", 664, 4, h);
  DBEdit17 = edit("DBEdit17", 664, 20, 100, h);
  b_conta_corrente = Botao("b_conta_corrente", h, 766, 20);
  DBTextContaCorrente = texto("DBTextContaCorrente", 792, 20, 200, h);
  LabelDocumento = rotulo("LabelDocumento", "Documento Origem", 664, 44, h);
  DBTextDocumento = texto("DBTextDocumento", 664, 58, 200, h);
  LabelDocumento->SetVisible(false);
  DBTextDocumento->SetVisible(false);
  DezeziDBRadioGroup1 = new ui::DBRadioGroup(this, "DezeziDBRadioGroup1", h);
  DezeziDBRadioGroup1->SetCaption("Origem");
  DezeziDBRadioGroup1->SetColumns(2);
  DezeziDBRadioGroup1->SetBounds(664, 80, 330, 96);
  gbUsuarios = new ui::GroupBox(this, "gbUsuarios", h);
  gbUsuarios->SetCaption("Usuários");
  gbUsuarios->SetBounds(664, 180, 330, 76);
  rotulo("lblCriacao", "Criação", 8, 20, gbUsuarios);
  texto("DBTextUsuarioCriacao", 70, 17, 120, gbUsuarios);
  texto("DBTextDataCriacao", 196, 17, 120, gbUsuarios);
  Label36 = rotulo("Label36", "Aprovação", 8, 46, gbUsuarios);
  texto("DBTextUsuarioAprova", 70, 43, 120, gbUsuarios);
  texto("DBTextDataAprova", 196, 43, 120, gbUsuarios);

  Panel8 = new ui::Panel(this, "Panel8", this);
  Panel8->SetAlign(ui::Align::Top);
  Panel8->SetHeight(30);
  rotulo("lblBancoCorrespondente", "Banco Correspondente", 8, 8, Panel8);
  DBEdit18 = edit("DBEdit18", 150, 4, 60, Panel8);
  texto("DBTextBancoCorrespondente", 214, 4, 220, Panel8);
  rotulo("lblContaCorrespondente", "Conta Correspondente", 450, 8, Panel8);
  DBEdit19 = edit("DBEdit19", 592, 4, 100, Panel8);
  texto("DBTextContaCorrespondente", 696, 4, 220, Panel8);
  // The correspondent's bank and account are for display. ValidaContaCorrente fills them when the
  // typed account works through a correspondent, and the panel is shown only for a title that has
  // a correspondent account.
  DBEdit18->SetReadOnly(true);
  DBEdit19->SetReadOnly(true);
  Panel8->SetVisible(false);

  PageControl1 = new ui::PageControl(this, "PageControl1", this);
  PageControl1->SetAlign(ui::Align::Client);
  auto aba = [this](const char* nome, const char* titulo) {
    auto* t = new ui::TabSheet(this, nome, PageControl1);
    t->SetCaption(titulo);
    return t;
  };
  TabSheet1 = aba("TabSheet1", "Documento");
  TabSheet5 = aba("TabSheet5", "Instruções");
  TabBoleto = aba("TabBoleto", "Boleto");
  TabSheet4 = aba("TabSheet4", "Negociação");
  TabSheet2 = aba("TabSheet2", "Histórico Recebimento");
  TabConversao = aba("TabConversao", "Conversão");
  TabSerasa = aba("TabSerasa", "Serasa/PEFIN");
  TabSheet7 = aba("TabSheet7", "Lucros e Perdas");
  TabSheet3 = aba("TabSheet3", "Observações");
  TabSheet6 = aba("TabSheet6", "Comentários");
  TabSheet8 = aba("TabSheet8", "Comissão");
  TabSheet9 = aba("TabSheet9", "Hist. Cancelamento Baixa");

  QWidget* d = TabSheet1;
  auto data = [this](const char* nome, int x, int y, QWidget* pai) {
    auto* e = new ui::DBDateEdit(this, nome, pai);
    e->SetBounds(x, y, 96, 21);
    return e;
  };
  Label5 = rotulo("Label5", "Emissão", 8, 6, d);
  DBDateEdit1 = data("DBDateEdit1", 8, 22, d);
  rotulo("lblVencimentoOriginal", "Vencimento Original", 120, 6, d)->SetWidth(110);
  DBDateEdit2 = data("DBDateEdit2", 120, 22, d);
  rotulo("lblVencimento", "Vencimento", 236, 6, d)->SetWidth(100);
  DBDateEdit3 = data("DBDateEdit3", 236, 22, d);
  rotulo("lblMoeda", "Moeda", 352, 6, d);
  DBEdit13 = edit("DBEdit13", 352, 22, 50, d);
  b_indice = Botao("b_indice", d, 404, 22);
  DBTextIndice = texto("DBTextIndice", 430, 22, 140, d);
  Label45 = rotulo("Label45", "Cotação Dia", 580, 6, d);
  DBTextCotacaoDia = texto("DBTextCotacaoDia", 580, 22, 190, d);
  rotulo("lblCotacaoEmissao", "Cotação Dia Emissão", 780, 6, d);
  DBTextCotacaoEmissao = texto("DBTextCotacaoEmissao", 780, 22, 200, d);
  rotulo("lblValor", "Valor", 8, 50, d);
  DBEdit4 = edit("DBEdit4", 8, 66, 110, d);
  DBTextMoeda1 = texto("DBTextMoeda1", 122, 66, 30, d);
  rotulo("lblMulta", "Multa", 160, 50, d);
  DBEdit5 = edit("DBEdit5", 160, 66, 90, d);
  rotulo("lblMora", "Mora Diária", 256, 50, d);
  DBEdit6 = edit("DBEdit6", 256, 66, 90, d);
  rotulo("lblDesconto", "Desconto", 352, 50, d);
  DBEdit7 = edit("DBEdit7", 352, 66, 80, d);
  rotulo("lblAte", "%  até", 436, 70, d)->SetWidth(40);
  DBDateEdit4 = data("DBDateEdit4", 478, 66, d);
  rotulo("lblAbatimento", "Abatimento", 580, 50, d);
  DBEditAbatimento = edit("DBEditAbatimento", 580, 66, 90, d);
  DBEditAbatimento->SetReadOnly(true);
  rotulo("lblDespesas", "Despesas", 676, 50, d);
  DBEdit9 = edit("DBEdit9", 676, 66, 90, d);
  rotulo("lblValorAtualizado", "Valor Atualizado", 776, 50, d);
  DBTextValorAtualizado = texto("DBTextValorAtualizado", 776, 66, 110, d);
  DBTextMoeda2 = texto("DBTextMoeda2", 890, 66, 30, d);
  rotulo("lblTituloBanco", "Nº Título Banco", 8, 94, d);
  DBEdit10 = edit("DBEdit10", 8, 110, 140, d);
  DBEdit10->SetEnabled(false);
  rotulo("lblTituloBancoCorrespondente", "Nº Título Banco Correspondente", 160, 94, d)->SetWidth(210);
  DBEdit24 = edit("DBEdit24", 160, 110, 140, d);
  DBEdit24->SetReadOnly(true);
  rotulo("lblNotaSaida", "Nota Saída", 380, 94, d)->SetWidth(90);
  DBEdit21 = edit("DBEdit21", 380, 110, 90, d);
  rotulo("lblEspecieNota", "Espécie", 476, 94, d)->SetWidth(60);
  DBEdit22 = edit("DBEdit22", 476, 110, 60, d);
  rotulo("lblSerie", "Série", 542, 94, d)->SetWidth(50);
  DBEdit23 = edit("DBEdit23", 542, 110, 50, d);
  for (ui::DBEdit* e : {DBEdit21, DBEdit22, DBEdit23}) e->SetReadOnly(true);
  pnlFechamentoCambio = new ui::Panel(this, "pnlFechamentoCambio", d);
  pnlFechamentoCambio->SetBounds(604, 90, 220, 46);
  pnlFechamentoCambio->SetBevelOuter(ui::BevelKind::None);
  rotulo("lblFechamentoCambio", "Fechamento Câmbio", 0, 4, pnlFechamentoCambio);
  DBDateEditFechamento = data("DBDateEditFechamento", 0, 20, pnlFechamentoCambio);
  DBEdit20 = edit("DBEdit20", 104, 20, 100, pnlFechamentoCambio);
  rotulo("lblDataBaixaPerda", "Data Baixa Perda", 836, 94, d)->SetWidth(110);
  DBDateEditBaixaPerda = data("DBDateEditBaixaPerda", 836, 110, d);
  rotulo("lblObservacao", "Observação", 8, 138, d);
  DBMemoObservacao = new ui::DBMemo(this, "DBMemoObservacao", d);
  DBMemoObservacao->SetBounds(8, 154, 760, 80);

  DBGrid1 = new ui::GridTableView(this, "DBGrid1", TabSheet2);
  DBGrid1->SetBounds(4, 4, 990, 200);
  // Each pair is a field of the history query and its heading. The field name also completes the
  // column's component name, so VALOR becomes DBGrid1VALOR, and a field listed twice would produce
  // two components with one name.
  for (const auto& [campo, titulo] : std::vector<std::pair<const char*, const char*>>{
           {"DATA", "Recebimento"}, {"DATA_LIQUIDACAO", "Crédito Conta"}, {"TIPO_BAIXA", "Tipo Baixa"},
           {"DESCRICAO_BAIXA", "Descrição"}, {"ESPECIE", "Espécie"}, {"DOCUMENTO", "Documento"}, {"BANCO", "Banco"},
           {"AGENCIA", "Agência"}, {"CONTA", "Conta"}, {"SITUACAO", "Situação"},
           {"ID_TRANSACAO_LIQUIDACAO", "Código Transação"}, {"CIFRA", "Moeda"}, {"VALOR", "Valor"},
           {"ACRESCIMOS", "Acréscimos"}, {"DESCONTOS", "Descontos"}, {"VALOR_LIQUIDO", "Valor Líquido"},
           {"VALOR_COTACAO", "Cotação"}, {"USUARIO", "Usuário"}, {"DATA_CRIACAO", "Data Criação"},
           {"NUMERO_COMPROVANTE_RETENCAO", "Comprov. Retenção"}, {"DATA_PAGAMENTO", "Data Pagto"},
           {"NUMERO_FATURA", "Fatura"}, {"OBSERVACAO", "Observação"}}) {
    auto* c = new ui::GridColumn(this, std::string("DBGrid1") + campo, DBGrid1, campo);
    c->SetCaption(titulo);
    c->SetWidth(90);
  }
  DBGrid1->SetDataSource(&DS_Baixa);
  DBGrid1->OnTitleClick = [this](ui::GridView*, ui::GridColumn* c) {
    ui::GridView* g = DBGrid1;
    OrdenaTabelaPrincipal(g, c);
  };
  pnlTotais = new ui::Panel(this, "pnlTotais", TabSheet2);
  pnlTotais->SetBounds(4, 210, 990, 120);
  lblMoedaNacional = rotulo("lblMoedaNacional", "Moeda Nacional", 8, 4, pnlTotais);
  lblMoedaNacional->SetWidth(300);
  // The four captions take y = 22, 40, 58 and 76, leaving y at 94. The two foreign-currency
  // captions continue from there at 94 and 112, so adding a row to the list pushes them down by 18
  // as well.
  int y = 22;
  for (const auto& [nome, titulo] : std::vector<std::pair<const char*, const char*>>{
           {"lblOriginal", "Original"}, {"lblEmAberto", "Em Aberto"}, {"lblAtualizado", "Atualizado"}, {"lblLiquidado", "Liquidado"}}) {
    rotulo(nome, titulo, 8, y, pnlTotais);
    y += 18;
  }
  lblLiquidadoE1 = rotulo("lblLiquidadoE1", "Liquidado", 8, y, pnlTotais);
  lblLiquidadoE2 = rotulo("lblLiquidadoE2", "Liquidado", 8, y + 18, pnlTotais);
  pnlMoedaEstrangeira = new ui::Panel(this, "pnlMoedaEstrangeira", pnlTotais);
  pnlMoedaEstrangeira->SetBounds(400, 0, 250, 118);
  pnlCotacao = new ui::Panel(this, "pnlCotacao", pnlTotais);
  pnlCotacao->SetBounds(660, 0, 250, 118);
  rotulo("lblCotacao", "Cotação", 8, 4, pnlCotacao);
  rbBanco = new ui::RadioButton(this, "rbBanco", TabSheet4);
  rbBanco->SetCaption("Banco");
  rbBanco->SetBounds(8, 8, 100, 18);
  rbFactoring = new ui::RadioButton(this, "rbFactoring", TabSheet4);
  rbFactoring->SetCaption("Factoring");
  rbFactoring->SetBounds(120, 8, 100, 18);
  CriaAbaBoleto();
  CriaAbasHistorico();
  CriaAbasInstrucoes();

  // --- events ------------------------------------------------------------------
  OnCreate = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::FormCreate);
  // The handlers are member functions that also get called directly from other methods, with the
  // control passed as sender. They must therefore work without a real focus change behind them.
  OnShow = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::FormShow);
  OnClose = [this](ui::Component* s, ui::CloseAction& a) { FormClose(s, a); };
  B_Novo->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::B_NovoClick);
  b_parcela->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::b_parcelaClick);
  B_EnviarAprovacao->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick);
  PageControl1->OnChange = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::PageControl1Change);
  DBEdit2->OnExit = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit);
  edtCedente->OnExit = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::edtCedenteExit);
  DBEdit14->OnExit = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit14Exit);
  DBEdit16->OnExit = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit16Exit);
  DBEdit3->OnExit = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit3Exit);
  DBEdit15->OnExit = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit15Exit);
  DBEdit12->OnExit = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit12Exit);
  DBEdit30->OnExit = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit30Exit);
  DBEdit11->OnExit = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit11Exit);
  DBEdit27->OnEnter = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit27Enter);
  DBEdit27->OnExit = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit27Exit);
  DBEdit8->OnExit = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit8Exit);
  DBEdit4->OnExit = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit4Exit);
  DBEdit13->OnExit = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit13Exit);
  DBEdit7->OnEnter = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit7Enter);
  DBEdit7->OnExit = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit7Exit);
  DBEdit20->OnExit = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit7Exit);
  DBDateEdit2->OnExit = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::DBDateEdit2Exit);
  // The account number and the three invoice fields share one pair of handlers: a change raises
  // PesquisarConta, and leaving any of them resolves the account if the flag is up. Moving through
  // unchanged fields runs no query.
  for (ui::DBEdit* e : {DBEdit17, DBEdit21, DBEdit22, DBEdit23}) {
    e->OnChange = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit17Change);
    e->OnExit = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::DBEdit17Exit);
  }
  DezeziDBRadioGroup1->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::DezeziDBRadioGroup1Change);
  b_cliente->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::b_clienteClick);
  btnCedente->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::btnCedenteClick);
  b_emitente->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::b_emitenteClick);
  b_representante->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::b_representanteClick);
  b_empenho->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::b_empenhoClick);
  b_banco->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::b_bancoClick);
  b_empresa->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::b_empresaClick);
  b_Local->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::b_LocalClick);
  B_Especie->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::B_EspecieClick);
  b_Especie_Cobranca->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::b_Especie_CobrancaClick);
  b_indice->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::b_indiceClick);
  b_objeto_custo->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::b_objeto_custoClick);
  b_conta_corrente->OnClick = ui::Handler(this, &TF_Titulo_Receber_Novo_Detalhe::b_conta_correnteClick);
  // F3 in any of these fields opens its lookup. A field added here also needs an entry in the name
  // table of CodigoKeyDown, otherwise the key does nothing in it.
  for (ui::DBEdit* e : {DBEdit2, edtCedente, DBEdit3, DBEdit16, DBEdit27, DBEdit30, DBEdit12, DBEdit8, DBEdit11, DBEdit14,
                        DBEdit15, DBEdit13, DBEdit17, DBEdit21, DBEdit22, DBEdit23})
    e->OnKeyDown = [this](ui::Component* s, int& k, int sh) { CodigoKeyDown(s, k, sh); };
  F_Titulo_Receber_Novo_Detalhe = this;
}

TF_Titulo_Receber_Novo_Detalhe::~TF_Titulo_Receber_Novo_Detalhe() {
  // The test keeps the global intact when another detail has taken it over since this one was
  // built.
  if (F_Titulo_Receber_Novo_Detalhe == this) F_Titulo_Receber_Novo_Detalhe = nullptr;
}

// Prefers the list that owns this detail, so two lists can each have their own, and falls back to
// the global list for a detail owned by something else. The callers dereference the result without
// a test, so one of the two must exist before FormCreate runs.
TF_Titulo_Receber_Novo* TF_Titulo_Receber_Novo_Detalhe::Lista() const {
  if (auto* l = dynamic_cast<TF_Titulo_Receber_Novo*>(Owner())) return l;
  return F_Titulo_Receber_Novo;
}

// Every read and write of the title goes through this reference to the list's query. The list and
// the detail thus share one current record and one edit state, and closing or moving the list's
// query changes what this screen shows.
db::Query& TF_Titulo_Receber_Novo_Detalhe::T() const { return Lista()->Q_Titulo_Receber; }
bool TF_Titulo_Receber_Novo_Detalhe::Inserindo() const { return T().State() == db::DataSetState::Insert; }
bool TF_Titulo_Receber_Novo_Detalhe::Editando() const {
  return T().State() == db::DataSetState::Insert || T().State() == db::DataSetState::Edit;
}
// An inserted record already accepts writes, so Edit is called only from outside both editing
// states. Code that may run while the title is merely being viewed calls this before setting a
// field.
void TF_Titulo_Receber_Novo_Detalhe::PoeEmEdicao() {
  if (!Editando()) T().Edit();
}

// Settings are compared trimmed and in upper case, with a null setting reading as an empty string.
// Note that an empty setting is also different from "0", so a rule that means "set and not zero"
// needs both tests, as the issuer rule does.
std::string TF_Titulo_Receber_Novo_Detalhe::Config(const std::string& coluna) const {
  return Upper(Trim(Texto(LeConfiguracao(coluna))));
}

// Edits and date edits become read-only but stay enabled, so their text can still be reached and
// copied; any other control is enabled or disabled instead. It does not enable an edit that
// Habilita disabled, which is why code that fully reopens a field calls SetEnabled(true) as well.
void TF_Titulo_Receber_Novo_Detalhe::Libera(ui::Control* c, bool editavel) {
  if (auto* e = dynamic_cast<ui::Edit*>(c)) e->SetReadOnly(!editavel);
  else if (auto* dt = dynamic_cast<ui::DateEdit*>(c)) dt->SetReadOnly(!editavel);
  else {
    c->SetEnabled(editavel);
    return;
  }
  c->SetColor(editavel ? kJanela : kBotao);
}

// Switches the enabled state and the colour but leaves the read-only flag alone, so a field locked
// by Libera stays locked after Habilita(c, true). With cinza false a disabled field takes the
// shared read-only colour instead of the button grey.
void TF_Titulo_Receber_Novo_Detalhe::Habilita(ui::Control* c, bool habilitado, bool cinza) {
  c->SetEnabled(habilitado);
  if (dynamic_cast<ui::Edit*>(c) || dynamic_cast<ui::DateEdit*>(c))
    c->SetColor(habilitado ? kJanela : (cinza ? kBotao : ui::ReadOnlyColor()));
}

// Runs once per form, after the constructor. It fills the origin group and ties every control to
// the list's data source, so the list must already be reachable through Lista at this point.
void TF_Titulo_Receber_Novo_Detalhe::FormCreate(ui::Component* sender) {
  TF_DetailGrid2::FormCreate(sender);
  std::vector<std::string> itens, valores;
  const db::Value academico = LeConfiguracao("UTILIZA_ACADEMICO");
  for (const Origem& o : kOrigens) {
    // The tuition origin is left out of both lists unless the academic setting is exactly 1.
    // Dropping it from only one of them would shift the letters that follow against their
    // captions.
    if (std::string(o.valor) == "M" && (academico.IsNull() || academico.AsFloat() != 1)) continue;
    itens.push_back(o.nome);
    valores.push_back(o.valor);
  }
  DezeziDBRadioGroup1->SetItems(itens);
  DezeziDBRadioGroup1->Values = valores;
  db::DataSource* ds = &Lista()->DS_Titulo_Receber;
  const std::pair<ui::Control*, const char*> ligacoes[] = {
      {DBEdit1, "NUMERO_TITULO"}, {DBEdit2, "CODIGO_CLIENTE"}, {DBTextCliente, "RAZAO_SOCIAL_CLIENTE"},
      {DBTextChave, "CHAVE"}, {DBEdit3, "CODIGO_EMPENHO"}, {DBTextEmpenho, "DESCRICAO_EMPENHO"},
      {DBEdit27, "CODIGO_BANCO"}, {DBTextBanco, "NOME_BANCO"}, {DBEdit30, "CODIGO_EMPRESA"},
      {DBTextEmpresa, "RAZAO_SOCIAL_EMPRESA"}, {DBEdit12, "CODIGO_ESPECIE"},
      {DBTextEspecie, "DESCRICAO_ESPECIE_TITULO"}, {DBEdit16, "CODIGO_REPRESENTANTE"},
      {DBTextRepresentante, "RAZAO_SOCIAL_REPRESENTANTE"}, {DBEdit8, "ID_ESPECIE_COBRANCA"},
      {DBTextEspecieCobranca, "DESCRICAO_ESPECIE_COBRANCA"}, {DBEdit11, "CODIGO_EMPRESA_LOCAL"},
      {DBTextLocal, "RAZAO_SOCIAL_EMPRESA_ORIGEM"}, {DBEdit14, "CODIGO_CLIENTE_EMITENTE"}, {DBTextEmitente, "EMITENTE"},
      {DBEdit15, "CODIGO_OBJETO_CUSTO"}, {DBTextObjetoCusto, "DESCRICAO_OBJETO_CUSTO"}, {DBEdit17, "NUMERO_CONTA"},
      {DBTextContaCorrente, "NOME_CONTA_CORRENTE"}, {edtCedente, "CODIGO_CEDENTE"},
      {DBTextCedente, "RAZAO_SOCIAL_CEDENTE"}, {DezeziDBRadioGroup1, "ORIGEM"},
      {DBText_DESCRICAO_SITUACAO, "DESCRICAO_SITUACAO_APROVACAO"}, {DBEdit18, "BANCO_CORRESPONDENTE"},
      {DBEdit19, "NUMERO_CONTA_CORRES"}, {DBDateEdit1, "DATA_EMISSAO"}, {DBDateEdit2, "DATA_VENCIMENTO_ORIGINAL"},
      {DBDateEdit3, "DATA_VENCIMENTO"}, {DBEdit4, "VALOR"}, {DBEdit5, "MULTA"}, {DBEdit6, "MORA_DIARIA"},
      {DBEdit7, "DESCONTO"}, {DBDateEdit4, "DATA_DESCONTO"}, {DBEditAbatimento, "ABATIMENTO"}, {DBEdit9, "DESPESAS"},
      {DBEdit10, "NUMERO_TITULO_BANCO"}, {DBEdit13, "CODIGO_INDICE"}, {DBTextIndice, "DESCRICAO_INDICE"},
      {DBTextValorAtualizado, "VALOR_ATUALIZADO"}, {DBMemoObservacao, "OBSERVACAO"},
      {DBTextCotacaoDia, "COTACAO_DIA"}, {DBEdit21, "NOTA_SAIDA"}, {DBEdit22, "ESPECIE_NOTA"},
      {DBEdit23, "SERIE_NOTA"}, {DBEdit24, "NOSSO_NUMERO_BCOCORRESPONDENTE"},
      {DBTextCotacaoEmissao, "COTACAO_EMISSAO"}, {DBDateEditFechamento, "DATA_FECHAMENTO_CAMBIO"},
      {DBDateEditBaixaPerda, "DATA_BAIXA_PERDA"},
      {DBEdit20, "VALOR_FECHAMENTO_CAMBIO"}, {DBTextMoeda1, "CIFRA_MOEDA_NACIONAL"},
      {DBTextMoeda2, "CIFRA_MOEDA_NACIONAL"}};
  // Each control is matched by its class to pick the right SetField. A table entry whose control
  // belongs to none of these five classes is passed over without any message, so a new kind of
  // control needs a branch of its own here.
  for (const auto& [c, campo] : ligacoes) {
    auto link = ui::BindField(ds, campo);
    if (auto* e = dynamic_cast<ui::DBEdit*>(c)) e->SetField(link);
    else if (auto* t = dynamic_cast<ui::DBText*>(c)) t->SetField(link);
    else if (auto* r = dynamic_cast<ui::DBRadioGroup*>(c)) r->SetField(link);
    else if (auto* dt = dynamic_cast<ui::DBDateEdit*>(c)) dt->SetField(link);
    else if (auto* m = dynamic_cast<ui::DBMemo*>(c)) m->SetField(link);
  }
  const std::pair<const char*, const char*> usuarios[] = {{"DBTextUsuarioCriacao", "USUARIO_CRIACAO"},
                                                          {"DBTextDataCriacao", "DATA_CRIACAO"},
                                                          {"DBTextUsuarioAprova", "USUARIO_APROVA"},
                                                          {"DBTextDataAprova", "DATA_APROVA"},
                                                          {"DBTextBancoCorrespondente", "NOME_BANCO_CORRESPONDENTE"},
                                                          {"DBTextContaCorrespondente", "NOME_CONTA_CORRES"}};
  // These texts have no member pointer, since the constructor names them and lets them go. They
  // are found again by name, and a name changed in just one of the two places leaves the text
  // blank rather than raising an error.
  for (const auto& [nome, campo] : usuarios)
    if (auto* t = dynamic_cast<ui::DBText*>(FindComponent(nome))) t->SetField(ui::BindField(ds, campo));
  // The origin document comes from the screen's own small query, not from the title record, so it
  // is bound to a separate data source.
  DBTextDocumento->SetField(ui::BindField(&DS_Documento, "NUMERO_DOCUMENTO"));
}

// --- opening ---------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::FormShow(ui::Component* sender) {
  // Prepares the whole screen for the current record. The order counts: settings and parameter
  // queries are read first because later rules consult them, the profile opens or locks the header
  // as a whole, and the narrower rules that follow it adjust single fields. Moving a narrow rule
  // ahead of AplicaPerfil lets the profile undo it.
  db::Query& t = T();
  auto F = [&t](const char* c) -> db::Field& { return t.FieldByName(c); };
  Exibindo = true;
  // 1-2
  PesquisarConta = false;
  // The rates belong to the collection species chosen during this session. Clearing them keeps the
  // rates of the previous title from being applied when the value of this one is left.
  mora = 0;
  multa = 0;
  {
    // Both settings are kept in members for the life of the show, because many handlers branch on
    // them. A missing configuration row reads as 0, which means separate commitments and no local
    // company.
    auto c = AbreConsulta("SELECT NVL(PLANO_CONTAS_UNIFICADO, 0), NVL(UTILIZA_EMPRESA_LOCAL, 0) FROM TALVO.CONFIG_TALVO");
    plano_contas_unificado = c->IsEmpty() ? 0 : static_cast<int>(c->Fields(0).AsInteger());
    nUtilizaEmpresaLocal = c->IsEmpty() ? 0 : static_cast<int>(c->Fields(1).AsInteger());
  }
  Label4->SetCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
  // 3-4
  Q_Documento.Close();
  Q_Documento.ParamByName("sequencial").SetValue(F("CHAVE").Value());
  Q_Documento.Open();
  Q_Parametros.Close();
  Q_Parametros.ParamByName("codigo_empresa").SetValue(F("CODIGO_EMPRESA").Value());
  Q_Parametros.Open();
  // The default collection species has to be present and equal to zero. The null test is needed
  // because an unset default must not be taken for zero; LiberaEdicaoCabecalho applies the same
  // three conditions.
  const bool especiePadraoZero =
      !Q_Parametros.IsEmpty() && Q_Parametros.FieldByName("CODIGO_ESPECIE_COBRANCA").AsFloat() == 0 &&
      !Q_Parametros.FieldByName("CODIGO_ESPECIE_COBRANCA").IsNull();
  Label5->SetCaption(especiePadraoZero ? "Movimento" : "Emissão");
  // 5
  FirstTabField = DBEdit11;
  TF_DetailGrid2::FormShow(sender);
  MainTable = &t;
  // 6-7
  if (!Inserindo() && plano_contas_unificado == 1) verifica_conta_contabil(F("CODIGO_EMPENHO").AsFloat());
  Panel8->SetVisible(!Vazio(F("SEQ_CONTA_CORRESPONDENTE")));
  // 8: history, bordereau, the tabs that depend on settings.
  Q_Baixa.Close();
  Q_Baixa.ParamByName("sequencial").SetValue(F("CHAVE").Value());
  Q_Baixa.Open();
  AbreBoletos();
  Q_Bordero.Close();
  Q_Bordero.ParamByName("SEQUENCIAL").SetValue(F("SEQUENCIAL_BORDERO").Value());
  Q_Bordero.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetValue(F("CHAVE").Value());
  Q_Bordero.Open();
  TabSheet4->SetTabVisible(!Q_Bordero.IsEmpty());
  rbBanco->SetChecked(false);
  rbFactoring->SetChecked(false);
  // A bordereau made with an affiliated company marks neither button. Otherwise a bank takes
  // precedence over a factoring company when both codes are filled.
  if (!Q_Bordero.IsEmpty() && Q_Bordero.FieldByName("CODIGO_EMPRESA_COLIGADA").IsNull()) {
    if (!Q_Bordero.FieldByName("CODIGO_BANCO").IsNull()) rbBanco->SetChecked(true);
    else if (!Q_Bordero.FieldByName("CODIGO_FACTORING").IsNull()) rbFactoring->SetChecked(true);
  }
  const db::Value cooperativa = LeConfiguracao("CODIGO_COOPERATIVA");
  TabSheet3->SetTabVisible(!cooperativa.IsNull() && cooperativa.AsFloat() > 0);
  AbreInstrucoes();
  AbreObservacoes();
  Q_Moedas.Close();
  Q_Moedas.ParamByName("sequencial").SetValue(F("CHAVE").Value());
  Q_Moedas.Open();
  Q_Resumo.Close();
  Q_Resumo.ParamByName("sequencial").SetValue(F("CHAVE").Value());
  // The summary takes the two foreign currencies found by Q_Moedas as parameters, so the
  // currencies query has to be opened before it.
  Q_Resumo.ParamByName("moeda_internacional1").SetValue(Q_Moedas.FieldByName("MOEDA_INTERNACIONAL1").Value());
  Q_Resumo.ParamByName("moeda_internacional2").SetValue(Q_Moedas.FieldByName("MOEDA_INTERNACIONAL2").Value());
  Q_Resumo.Open();
  // 9-10
  const db::Value cgc = BuscaCampo("TALVO_FIN.CLIENTE", "CGC", "CODIGO_CLIENTE", F("CODIGO_CLIENTE").Value());
  Label32->SetCaption("CNPJ " + Texto(cgc));
  PageControl1->SetActivePage(TabSheet1);
  // 11: the header as if the user had left its fields.
  if (!F("CODIGO_EMPENHO").IsNull()) DBEdit3Exit(DBEdit3);
  // Entering before leaving makes the remembered bank equal to the current one. DBEdit27Exit then
  // refreshes the bank's name but sees no change of bank, so merely opening a title does not
  // replace its account with the bank's own.
  DBEdit27Enter(DBEdit27);
  DBEdit27Exit(DBEdit27);
  DBEdit30Exit(DBEdit30);
  // 12-14
  TabSheet7->SetTabVisible(Config("CONTROLA_LUCRO_PERDA") == "1");
  RegraDesconto();
  AplicaPerfil();
  // 15: a collection through a bank fixes the bank of a manual title.
  bool bancoLivre = true;
  // The rule covers manual titles that have a collection species. Other origins, and manual titles
  // without a species, keep the bank open.
  if (F("ORIGEM").AsString() == "D" && !F("ID_ESPECIE_COBRANCA").IsNull()) {
    const db::Value tipo =
        BuscaCampo("TALVO_FIN.ESPECIE_COBRANCA", "TIPO", "ID_ESPECIE_COBRANCA", F("ID_ESPECIE_COBRANCA").Value());
    // The bank is fixed when the species is of type "CO" and the title has no correspondent. With
    // a correspondent, the title's bank was already replaced by the correspondent's, so it no
    // longer has to match the species.
    bancoLivre = !(Texto(tipo) == "CO" && F("BANCO_CORRESPONDENTE").IsNull());
  }
  // Applied after the profile, which may have enabled the bank field again.
  Habilita(DBEdit27, bancoLivre);
  b_banco->SetEnabled(bancoLivre);
  // 16-17
  gerou_parcela = 0;
  // Both flags are cleared for the new show. FormClose reads them to decide whether the list must
  // search again, so a flag left over from an earlier title would trigger a needless search.
  gerou_abatimento_integral = 0;
  if (Config("CALCULO_FATURAMENTO") == "METODO_C") {
    // The title's own number is opened for rows that carry NUMERO_RECNO_DATAFLEX, or that have
    // DATA_INTEGRACAO and origin "F". The key is cast to an integer because std::to_string of a
    // double would write 123 as 123.000000 into the statement.
    auto q = AbreConsulta("SELECT NUMERO_RECNO_DATAFLEX, DATA_INTEGRACAO, ORIGEM FROM TALVO_FIN.TITULO_RECEBER"
                          " WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(static_cast<int64_t>(F("CHAVE").AsFloat())));
    if (!q->IsEmpty() && (!q->Fields(0).IsNull() || (!q->Fields(1).IsNull() && q->Fields(2).AsString() == "F"))) {
      // Both calls are needed: the first undoes a disabled state, the second the read-only flag
      // that the profile may have set on the number.
      DBEdit1->SetEnabled(true);
      Libera(DBEdit1, true);
    }
  }
  // 18-21
  if (F("ORIGEM").AsString() == "D") {
    // The issuer is open when the setting is filled and is not "0". An empty setting counts as
    // switched off, which needs the first test because an empty text also differs from "0".
    const bool emitente = !Vazio(LeConfiguracao("UTILIZA_EMITENTE_TITULO")) && Config("UTILIZA_EMITENTE_TITULO") != "0";
    Habilita(DBEdit14, emitente);
    b_emitente->SetEnabled(emitente);
  }
  const bool contaVisivel = Config("CONTA_CORRENTE_TITULO_RECEBER") == "1";
  for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit17, b_conta_corrente, DBTextContaCorrente, LabelContaCorrente})
    c->SetVisible(contaVisivel);
  const std::string nacional = Config("MOEDA_NACIONAL");
  // A title without a currency is treated as being in national currency, so the quotation of the
  // day and the currency symbols stay hidden for it.
  const bool estrangeira = !F("CODIGO_INDICE").IsNull() && F("CODIGO_INDICE").AsString() != nacional;
  Label45->SetVisible(estrangeira);
  DBTextCotacaoDia->SetVisible(estrangeira);
  // Once there is any receipt in the history the currency can no longer change. The rule runs only
  // if the lookup button is still enabled, so it cannot reopen the currency for a title whose
  // profile locked it.
  if (b_indice->Enabled()) {
    const bool recebido = !Q_Baixa.IsEmpty();
    Habilita(DBEdit13, !recebido);
    b_indice->SetEnabled(!recebido);
  }
  // 22: history captions.
  LegendasHistorico();
  // 23-25
  DBEdit30Exit(DBEdit30);
  if (t.State() == db::DataSetState::Edit) {
    // A title tied to the reimbursement of an advance keeps its customer. This is checked for
    // titles in the edit state; a title being inserted skips the query.
    auto r = AbreConsulta("SELECT COUNT(*) FROM TALVO_FIN.ADIANTAMENTO_RESARCIMENTO WHERE SEQUENCIAL_TITULO_RECEBER = " +
                          std::to_string(static_cast<int64_t>(F("CHAVE").AsFloat())));
    if (r->Fields(0).AsInteger() > 0) {
      DBEdit2->SetReadOnly(true);
      b_cliente->SetEnabled(false);
    }
  }
  // Starting values for ValidaContaCorrente, taken after the handlers above have run so that they
  // describe the title as displayed. An account or bank that differs from them at save time is
  // what sets off the account check.
  old_banco = F("CODIGO_BANCO").AsFloat();
  old_conta = F("SEQUENCIAL_CONTA_CORRENTE").AsFloat();
  // 26-28
  const bool novo = Inserindo() && F("ORIGEM").AsString() != "F";
  // A new title may switch between the manual and forecast origins, while one started with origin
  // "F" may not. The remaining origins are never offered for choice here, and an existing title
  // has the whole group of choices closed.
  HabilitaItensOrigem(novo, false);
  RegraEmpresaLocal();
  FocaPrimeiroCampo();
  // 29
  DBTextMoeda1->SetVisible(estrangeira);
  DBTextMoeda2->SetVisible(estrangeira);
  Q_ParametrosVenda.Close();
  Q_ParametrosVenda.ParamByName("codigo_empresa").SetValue(F("CODIGO_EMPRESA").Value());
  Q_ParametrosVenda.Open();
  // 30: a load list's title keeps its origin, customer and companies.
  if (!F("SEQUENCIAL_ROMANEIO").IsNull() && F("SEQUENCIAL_ROMANEIO").AsFloat() != 0) {
    DezeziDBRadioGroup1->SetEnabled(false);
    Habilita(DBEdit2, false);
    b_cliente->SetEnabled(false);
    Habilita(DBEdit11, false);
    b_Local->SetEnabled(false);
    Habilita(DBEdit30, false);
    b_empresa->SetEnabled(false);
  }
  // 31
  if (Lista()->habilitarDataEmissao(t)) {
    // This rule comes after the profile and replaces its decision for the issue date, so the date
    // is both enabled and made writable. The approval lock further down can still make it
    // read-only.
    Habilita(DBDateEdit1, true);
    Libera(DBDateEdit1, true);
  } else {
    DBDateEdit1->SetEnabled(false);
    Libera(DBDateEdit1, false);
  }
  // 32
  AtualizaBotaoAprovacao();
  // 33: a manual title sent for approval stays as sent.
  if (F("MANUAL").AsFloat() == 1 && F("ORIGEM").AsString() == "D" && F("SITUACAO_APROVACAO").AsString() != "P")
    LiberaEdicaoCabecalho(false);
  // 35
  RecolheComissaoTransferida();
}

// Enables the buttons one by one according to their letters, leaving the group itself alone. With
// (true, false), "D" and "P" can be chosen and the others are grey; with (false, false) none can.
// Going by letter rather than position keeps it right when the tuition origin is left out.
void TF_Titulo_Receber_Novo_Detalhe::HabilitaItensOrigem(bool diversosPrevisoes, bool demais) {
  const auto& v = DezeziDBRadioGroup1->Values;
  for (size_t i = 0; i < v.size(); ++i)
    DezeziDBRadioGroup1->RadioButton(static_cast<int>(i))
        ->setEnabled(v[i] == "D" || v[i] == "P" ? diversosPrevisoes : demais);
}

// Walks the fields in header order and stops at the first one that can really be typed in.
// Read-only edits are skipped even though they are enabled, since Libera locks fields that way. If
// none qualifies, the focus stays where it was.
void TF_Titulo_Receber_Novo_Detalhe::FocaPrimeiroCampo() {
  for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit11, DBEdit30, DBEdit12, DBEdit1, DBEdit2, DBEdit14,
                                                            DBEdit16, DBEdit3, DBEdit15, DBEdit8, DBEdit27, DBEdit17,
                                                            DBEdit18, DBEdit19, DBEdit21, DBEdit22, DBEdit23, DBEdit13,
                                                            DBEdit4, DBEdit5, DBEdit6}) {
    auto* e = dynamic_cast<ui::Edit*>(c);
    if (c->Visible() && c->Enabled() && c->CanFocus() && e && !e->ReadOnly()) {
      c->SetFocus();
      return;
    }
  }
}

// With data replication in use the company of a title is fixed, whatever the profile allowed.
// AplicaPerfil and LiberaEdicaoCabecalho therefore call this at the end of their company
// decisions, except for new titles.
void TF_Titulo_Receber_Novo_Detalhe::RegraEmpresa() {
  const bool replicacao = Config("UTILIZA_REPLICACAO_DADOS") == "1";
  Libera(DBEdit30, !replicacao);
  b_empresa->SetEnabled(!replicacao);
}

// An instruction on the title whose modification field is "T" closes both the discount and its
// limit date. It is evaluated again after saving, on tab changes and on each show, because
// instructions can be added while the form is open.
void TF_Titulo_Receber_Novo_Detalhe::RegraDesconto() {
  const bool livre = !TemInstrucaoCampo("T");
  Habilita(DBEdit7, livre, false);
  Habilita(DBDateEdit4, livre, false);
  RegraDataDesconto();
}

// A limit date makes sense only with a discount. If the discount is null or zero the date is
// cleared and locked, so a date left from a discount of 5 disappears once the discount is set to
// 0. The clearing happens only while editing, so viewing a title does not touch it. With a
// discount other than zero the date is left as it stands.
void TF_Titulo_Receber_Novo_Detalhe::RegraDataDesconto() {
  const db::Field& desconto = T().FieldByName("DESCONTO");
  if (!DBEdit7->Enabled()) {
    DBDateEdit4->SetReadOnly(true);
    DBDateEdit4->SetColor(ui::ReadOnlyColor());
  } else if (desconto.IsNull() || desconto.AsFloat() == 0) {
    if (Editando()) T().FieldByName("DATA_DESCONTO").Clear();
    DBDateEdit4->SetReadOnly(true);
    DBDateEdit4->SetColor(ui::ReadOnlyColor());
  }
}

// Works like the discount rule for the local company, with "L" as the instruction's field.
void TF_Titulo_Receber_Novo_Detalhe::RegraEmpresaLocal() {
  const bool livre = !TemInstrucaoCampo("L");
  Habilita(DBEdit11, livre, false);
  b_Local->SetEnabled(livre);
}

// Counts the title's instructions that modify the given field. Despite the alias LIBERADO, a count
// above zero makes the callers lock the field. The query runs on each call, so an instruction
// saved a moment ago already counts, and a COUNT without grouping returns one row even when
// nothing matches.
bool TF_Titulo_Receber_Novo_Detalhe::TemInstrucaoCampo(const std::string& campo) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(
      "SELECT /*PRG# 4050*/ COUNT(*) LIBERADO FROM TALVO_FIN.INSTRUCAO_TITULO IT"
      "  JOIN TALVO_FIN.INSTRUCAO_COBRANCA IC ON IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA"
      " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :chave AND UPPER(IC.CAMPO_MODIFICACAO) = :campo");
  q.ParamByName("chave").SetValue(T().FieldByName("CHAVE").Value());
  q.ParamByName("campo").SetAsString(Upper(campo));
  q.Open();
  return q.FieldByName("LIBERADO").AsInteger() > 0;
}

// --- profiles ---------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::LiberaEdicaoCabecalho(bool libera) {
  // With true, every listed field is both enabled and made writable, since either state alone
  // could still block typing. With false, the header is locked apart from what is reopened below.
  // The opening branch returns early, so the billing and parameter rules apply to locked headers
  // only.
  if (libera) {
    for (ui::Control* b : std::initializer_list<ui::Control*>{b_banco, b_Especie_Cobranca, b_empresa, B_Especie,
                                                              b_representante, b_cliente, b_empenho, b_indice,
                                                              b_objeto_custo})
      b->SetEnabled(true);
    for (ui::Control* e : std::initializer_list<ui::Control*>{DBEdit8, DBEdit27, DBEdit5, DBEdit6, DBEdit7, DBEdit9,
                                                              DBEdit30, DBEdit12, DBEdit1, DBEdit2, DBEdit16, DBEdit3,
                                                              DBEdit15, DBEdit4, DBEdit13, DBDateEdit1, DBDateEdit2,
                                                              DBDateEdit3}) {
      e->SetEnabled(true);
      Libera(e, true);
    }
    return;
  }
  for (ui::Control* e : std::initializer_list<ui::Control*>{DBEdit1, DBEdit16, DBEdit2, DBEdit3, DBEdit15, DBDateEdit1,
                                                            DBDateEdit2, DBDateEdit3})
    Libera(e, false);
  // The bank stays editable in a locked header, so a title already billed can still be moved to
  // another bank.
  DBEdit27->SetEnabled(true);
  Libera(DBEdit27, true);
  Habilita(DBEdit13, false);
  for (ui::Control* b : std::initializer_list<ui::Control*>{b_representante, b_cliente, b_empenho, b_indice, b_objeto_custo})
    b->SetEnabled(false);
  RegraEmpresa();
  // A billed title's value follows its invoice, changed only from the invoice editor.
  Libera(DBEdit4, ExisteFaturamentoNotaSaida());
  const bool especiePadraoZero =
      !Q_Parametros.IsEmpty() && !Q_Parametros.FieldByName("CODIGO_ESPECIE_COBRANCA").IsNull() &&
      Q_Parametros.FieldByName("CODIGO_ESPECIE_COBRANCA").AsFloat() == 0;
  // With a default collection species of zero, the daily interest and the species are locked too.
  // The exception is a billed title with both DATA_INTEGRACAO and NUMERO_RECNO_DATAFLEX filled:
  // its customer, agent, species and interest are opened again, which is why this block comes
  // after the general lock.
  if (especiePadraoZero) {
    Libera(DBEdit6, false);
    Libera(DBEdit8, false);
    db::Query& t = T();
    if (t.FieldByName("ORIGEM").AsString() == "F" && !Vazio(t.FieldByName("DATA_INTEGRACAO")) &&
        !Vazio(t.FieldByName("NUMERO_RECNO_DATAFLEX"))) {
      for (ui::Control* e : std::initializer_list<ui::Control*>{DBEdit2, DBEdit16, DBEdit8, DBEdit6}) Libera(e, true);
      for (ui::Control* b : std::initializer_list<ui::Control*>{b_cliente, b_representante, b_Especie_Cobranca})
        b->SetEnabled(true);
    }
  }
}

void TF_Titulo_Receber_Novo_Detalhe::AplicaPerfil() {
  // Chooses the editing profile in a fixed order: a new title is fully open, billed and tuition
  // titles are locked, a forecast is open except for its customer, and everything else depends on
  // the user's right. The insert test comes first, so a new title of origin "F" is open as well.
  db::Query& t = T();
  const std::string origem = t.FieldByName("ORIGEM").AsString();
  if (Inserindo()) {
    LiberaEdicaoCabecalho(true);
    return;
  }
  if (origem == "F" || origem == "M") {
    LiberaEdicaoCabecalho(false);
    return;
  }
  const std::initializer_list<ui::Control*> campos = {DBEdit12, DBEdit1, DBEdit16, DBEdit3, DBEdit15, DBEdit13,
                                                      DBEdit4, DBEdit6, DBEdit8, DBDateEdit1, DBDateEdit2, DBDateEdit3};
  if (origem == "P") {
    for (ui::Control* e : campos) Libera(e, true);
    // A forecast has no customer; changing the origin to "P" clears the code, and here the field
    // is kept closed so that none is typed afterwards.
    Libera(DBEdit2, false);
    b_cliente->SetEnabled(false);
    for (ui::Control* b : std::initializer_list<ui::Control*>{B_Especie, b_Especie_Cobranca, b_representante, b_empenho,
                                                              b_indice, b_objeto_custo})
      b->SetEnabled(true);
    RegraEmpresa();
    return;
  }
  // The right is read from the employee record of the current user. Anything other than "1",
  // including a null, counts as not having it, and the fields below become read-only.
  const db::Value alterar =
      BuscaCampo("TALVO_RH.FUNCIONARIO", "ALTERAR_TITULO", "USERNAME", db::Value(UsuarioAtual()));
  const bool pode = Texto(alterar) == "1";
  // Without the right the species stays as it was.
  for (ui::Control* e : campos)
    if (pode || e != DBEdit12) Libera(e, pode);
  if (pode) {
    Libera(DBEdit2, true);
    for (ui::Control* b : std::initializer_list<ui::Control*>{B_Especie, b_Especie_Cobranca, b_representante, b_cliente,
                                                              b_empenho, b_indice, b_objeto_custo})
      b->SetEnabled(true);
  } else {
    Libera(DBEdit2, false);
    for (ui::Control* b : std::initializer_list<ui::Control*>{b_Especie_Cobranca, b_representante, b_cliente, b_empenho,
                                                              b_indice, b_objeto_custo})
      b->SetEnabled(false);
  }
  RegraEmpresa();
}

// --- checks the record rules call -----------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::LimpaContaCorrente() {
  // The sequence, the number and the name describe one account and are cleared together, so that
  // no name remains beside a missing number. The correspondent's fields are left alone. The title
  // is put in edit state first, because the handlers may call this for a title not yet being
  // edited.
  db::Query& t = T();
  PoeEmEdicao();
  for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "NOME_CONTA_CORRENTE"}) t.FieldByName(c).Clear();
}

void TF_Titulo_Receber_Novo_Detalhe::ValidaContaCorrente() {
  // Checks the account against the bank before a title is written and settles the correspondent
  // data. It does nothing to a title that already has a settlement date, apart from renewing the
  // remembered values. A refusal aborts, so those values stay old and the next attempt checks the
  // same account again.
  db::Query& t = T();
  auto F = [&t](const char* c) -> db::Field& { return t.FieldByName(c); };
  new_banco = F("CODIGO_BANCO").AsFloat();
  new_conta = F("SEQUENCIAL_CONTA_CORRENTE").AsFloat();
  // Clears the account's sequence and name but keeps the typed number, so the user can see and
  // correct it. Raising PesquisarConta makes leaving the field search again even if the text is
  // not changed. The abort ends the validation, so nothing after a call to this runs.
  auto recusa = [&](const std::string& texto, ui::MsgDlgType tipo) {
    PesquisarConta = true;
    ui::MessageDlg(texto, tipo, ui::mbOK);
    PoeEmEdicao();
    F("SEQUENCIAL_CONTA_CORRENTE").Clear();
    F("NOME_CONTA_CORRENTE").Clear();
    if (DBEdit17->Visible() && DBEdit17->CanFocus()) DBEdit17->SetFocus();
    ui::Abort();
  };
  if (F("DATA_BAIXA").IsNull()) {
    // A change of bank alone also counts, because the same account may not belong to the new bank.
    // If the title was shown with bank 1 and account 12 and still has both, the database is not
    // consulted.
    const bool mudou = old_conta != new_conta || old_banco != new_banco;
    if (!Vazio(F("NUMERO_CONTA")) && mudou) {
      db::Query c(&DataModule_Library->Database1);
      c.SQL().SetText(titulo_sql::kContaCorrente);
      c.ParamByName("conta").SetValue(F("SEQUENCIAL_CONTA_CORRENTE").Value());
      c.ParamByName("banco").SetValue(F("CODIGO_BANCO").Value());
      c.Open();
      if (c.IsEmpty()) recusa("Conta corrente inválida ou não pertence ao banco informado!", ui::mtError);
      // With local companies in use, the account must belong exactly to the title's local company.
      // A branch or parent company is not accepted here, unlike in the searches that use
      // EmpresaOuMatriz.
      if (nUtilizaEmpresaLocal == 1 && F("CODIGO_EMPRESA_LOCAL").AsFloat() != c.FieldByName("CODIGO_EMPRESA").AsFloat())
        recusa("A Conta Corrente informada pertence a outra empresa. Por favor verifique!", ui::mtError);
      PoeEmEdicao();
      F("NOME_CONTA_CORRENTE").SetValue(c.FieldByName("NOME").Value());
      const bool correspondente = !c.FieldByName("CORRESPONDENTE").IsNull() && c.FieldByName("CORRESPONDENTE").AsFloat() == 1;
      const std::string seqCorr = Texto(c.FieldByName("SEQ_CONTA_CORRESPONDENTE").Value());
      if (correspondente && !seqCorr.empty() && seqCorr != "0") {
        // The bank works through a correspondent: the title goes to the
        // correspondent's account and keeps the typed one as its correspondent data.
        const db::Value bancoDigitado = F("CODIGO_BANCO").Value();
        // The typed values are copied before the assignments below overwrite them. Say bank 33,
        // account 7, number 1234 was typed, and its correspondent is account 9 of bank 1, number
        // 5678. The title then holds 9, 1 and 5678, while 7, 33 and 1234 move to the correspondent
        // fields. Writing first would put the correspondent's own data in both places.
        const db::Value contaDigitada = F("SEQUENCIAL_CONTA_CORRENTE").Value();
        const db::Value numeroDigitado = F("NUMERO_CONTA").Value();
        const db::Value nroCorr = c.FieldByName("NRO_CORRESPONDENTE").Value();
        F("SEQUENCIAL_CONTA_CORRENTE").SetValue(c.FieldByName("SEQ_CONTA_CORRESPONDENTE").Value());
        F("CODIGO_BANCO").SetValue(c.FieldByName("BANCO_CORRESPONDENTE").Value());
        F("NUMERO_CONTA").SetValue(nroCorr);
        F("NOME_CONTA_CORRENTE").SetValue(BuscaCampo("TALVO_FIN.CONTA_CORRENTE", "NOME", "NUMERO_CONTA", nroCorr));
        F("NOME_BANCO").SetValue(BuscaCampo("TALVO_FIN.BANCO", "NOME", "CODIGO_BANCO", F("CODIGO_BANCO").Value()));
        F("NOME_BANCO_CORRESPONDENTE").SetValue(BuscaCampo("TALVO_FIN.BANCO", "NOME", "CODIGO_BANCO", bancoDigitado));
        F("NOME_CONTA_CORRES").SetValue(BuscaCampo("TALVO_FIN.CONTA_CORRENTE", "NOME", "NUMERO_CONTA", numeroDigitado));
        F("SEQ_CONTA_CORRESPONDENTE").SetValue(contaDigitada);
        F("BANCO_CORRESPONDENTE").SetValue(bancoDigitado);
        F("NUMERO_CONTA_CORRES").SetValue(numeroDigitado);
      } else {
        // An account that needs no correspondent stays as the title's account, and correspondent
        // data left by an earlier choice is removed so that it does not describe the wrong
        // account.
        F("SEQUENCIAL_CONTA_CORRENTE").SetValue(c.FieldByName("SEQUENCIAL_CONTA_CORRENTE").Value());
        F("SEQ_CONTA_CORRESPONDENTE").Clear();
        F("BANCO_CORRESPONDENTE").Clear();
      }
    } else if (old_conta != new_conta && !F("BANCO_CORRESPONDENTE").IsNull()) {
      // Only an account in use may take the title.
      const db::Value ativa =
          BuscaCampo("TALVO_FIN.CONTA_CORRENTE", "ATIVA", "SEQUENCIAL_CONTA_CORRENTE", F("SEQUENCIAL_CONTA_CORRENTE").Value());
      if (Texto(ativa) != "S") {
        PesquisarConta = true;
        PoeEmEdicao();
        F("SEQUENCIAL_CONTA_CORRENTE").Clear();
        ui::MessageDlg("Número da conta inválido! Verifique!", ui::mtWarning, ui::mbOK);
        if (DBEdit17->Visible() && DBEdit17->CanFocus()) DBEdit17->SetFocus();
        ui::Abort();
      }
    }
    // Erasing the number means the title has no account at all, so everything derived from it goes
    // too, including the correspondent's names and codes.
    if (Vazio(F("NUMERO_CONTA"))) {
      PoeEmEdicao();
      for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA_CORRENTE", "NOME_BANCO_CORRESPONDENTE",
                            "NOME_CONTA_CORRES", "SEQ_CONTA_CORRESPONDENTE", "BANCO_CORRESPONDENTE", "NUMERO_CONTA_CORRES"})
        F(c).Clear();
    }
  }
  // The accepted pair becomes the new reference. It is read from the record and not from new_banco
  // and new_conta, because the correspondent exchange may have replaced both since those were
  // taken.
  old_banco = F("CODIGO_BANCO").AsFloat();
  old_conta = F("SEQUENCIAL_CONTA_CORRENTE").AsFloat();
}

void TF_Titulo_Receber_Novo_Detalhe::verifica_conta_contabil(double codigo_empenho) {
  // Decides from the accounting account whether the title takes a cost object, and fills or locks
  // the field to match. The query is left open afterwards because b_objeto_custoClick reads its
  // counts.
  db::Query& t = T();
  Q_ContaContabil.Close();
  Q_ContaContabil.ParamByName("codigo_empenho").SetAsFloat(codigo_empenho);
  Q_ContaContabil.ParamByName("codigo_empresa").SetValue(t.FieldByName("CODIGO_EMPRESA").Value());
  Q_ContaContabil.Open();
  // The title goes into edit state before the outcome is known, since two of the three cases write
  // the cost object. Callers must expect the record to be in edit state afterwards.
  PoeEmEdicao();
  const double centro = Q_ContaContabil.IsEmpty() ? 0 : Q_ContaContabil.FieldByName("POSSUI_CENTRO_CUSTO").AsFloat();
  const double objetos = Q_ContaContabil.IsEmpty() ? 0 : Q_ContaContabil.FieldByName("POSSUI_OBJETO_CUSTO").AsFloat();
  // Exactly one cost object leaves no choice, so it is filled in and locked. With centro = 1 and
  // objetos = 3 the next branch lets the user choose. With centro = 0, or when the account is not
  // found, the last branch empties and locks the field.
  if (centro == 1 && objetos == 1) {
    t.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(Q_ContaContabil.FieldByName("CODIGO_OBJETO_CUSTO").Value());
    t.FieldByName("DESCRICAO_OBJETO_CUSTO").SetValue(Q_ContaContabil.FieldByName("DESCRICAO").Value());
    Libera(DBEdit15, false);
    b_objeto_custo->SetEnabled(false);
  } else if (centro != 0) {
    Libera(DBEdit15, true);
    b_objeto_custo->SetEnabled(true);
  } else {
    t.FieldByName("CODIGO_OBJETO_CUSTO").Clear();
    t.FieldByName("DESCRICAO_OBJETO_CUSTO").Clear();
    Libera(DBEdit15, false);
    b_objeto_custo->SetEnabled(false);
  }
}

void TF_Titulo_Receber_Novo_Detalhe::AtualizaTituloReceber() {
  // Reads the title again from the database, dropping edits not yet written, and leaves it in edit
  // state. If the row is no longer there it returns before cancelling anything, so the record
  // keeps its state.
  db::Query& t = T();
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText(titulo_sql::kReleTitulo);
  q.ParamByName("sequencial").SetValue(t.FieldByName("CHAVE").Value());
  q.Open();
  if (q.IsEmpty()) return;
  // The row as stored now, without writing it back.
  if (t.State() != db::DataSetState::Browse) t.Cancel();
  std::vector<db::Value> valores;
  // The values are passed by position, so they must follow the record's own field order with
  // calculated fields left out. A field the re-read does not return keeps its present value;
  // skipping it would shift all the values after it by one.
  for (int i = 0; i < t.FieldCount(); ++i) {
    db::Field& f = t.Fields(i);
    if (f.Kind() == db::FieldKind::Calculated) continue;
    db::Field* lido = q.FindField(f.FieldName());
    valores.push_back(lido ? lido->Value() : f.Value());
  }
  t.RefreshRecord(valores);
  t.Edit();
}

// Asks the database for the index value on the server's date, so a wrong clock on the workstation
// has no effect. The floor drops the time of day, since a date such as 45000.73 has its time in
// the fraction. Without a row the rate is 1, which leaves a multiplied value unchanged.
double TF_Titulo_Receber_Novo_Detalhe::CotacaoIndiceHoje(double indice) {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText("SELECT TALVO_FIN.VALOR_INDICE(:INDICE, :DATA) FROM DUAL");
  q.ParamByName("INDICE").SetAsFloat(indice);
  q.ParamByName("DATA").SetAsDate(std::floor(DataHoraServidor()));
  q.Open();
  if (q.IsEmpty()) return 1;
  return q.Fields(0).AsFloat();
}

// --- saving, new, closing ------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::Novo() { T().Insert(); }

// A hook shared by all details, kept inside the function so that it exists before its first use.
// It returns a reference, so a caller can install its test by assigning to the result. Until
// someone does, the function is empty and must not be called.
std::function<bool()>& TF_Titulo_Receber_Novo_Detalhe::TituloDevolucao() {
  static std::function<bool()> devolucao;
  return devolucao;
}

void TF_Titulo_Receber_Novo_Detalhe::Grava() {
  GravaObservacoes();
  // The first test asks whether a hook is installed and the second runs it; calling an empty
  // std::function would throw. When it answers true, the title is written within the caller's
  // transaction and the form closes with OK, leaving the end of that transaction to the caller.
  if (TituloDevolucao() && TituloDevolucao()()) {
    GravaNaTransacaoDoChamador();
    RegraDesconto();
    RegraEmpresaLocal();
    SetModalResult(ui::mrOk);
    Close();
    return;
  }
  // The ordinary path keeps the form open, so the discount and local-company rules are evaluated
  // once more for the title as it now stands.
  GravaRegistro(true);
  RegraDesconto();
  RegraEmpresaLocal();
}

// Saves the current title first and then starts another, so an exception while saving leaves the
// user on the title that needs correcting. The show rules are run again for the new record, and
// the settings after them complete the state of an empty title.
void TF_Titulo_Receber_Novo_Detalhe::B_NovoClick(ui::Component*) {
  Grava();
  Novo();
  RodaShow();
  Label32->SetCaption("CNPJ");
  b_parcela->SetEnabled(true);
  mora = 0;
  multa = 0;
  DBEdit30->SetEnabled(true);
  Libera(DBEdit30, true);
  b_empresa->SetEnabled(true);
  // The advance belonged to the title just saved. If it were kept, the next title would also be
  // taken as its reimbursement.
  Lista()->id_adiantamento_fornecedor = 0;
}

void TF_Titulo_Receber_Novo_Detalhe::b_parcelaClick(ui::Component*) {
  // Installments are generated from the value, so a title without one stops here with the focus on
  // the value field. A title being edited is saved before the generation opens, which then has the
  // stored title to work from.
  if (T().FieldByName("VALOR").IsNull()) {
    ui::MessageDlg("Valor deve ser digitado !", ui::mtError, ui::mbOK);
    if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
    ui::Abort();
  }
  if (Editando()) Grava();
  AbreGeracaoParcelas();
}

void TF_Titulo_Receber_Novo_Detalhe::FormClose(ui::Component* sender, ui::CloseAction& action) {
  TDetailGridBase::FormClose(sender, action);
  // The base form may refuse to close, in which case nothing below may run: the form is still in
  // use and its flags and captions must stay.
  if (action == ui::CloseAction::None) return;
  TF_Titulo_Receber_Novo* l = Lista();
  // Clicking the list's search button repeats the search with the criteria already on the panel,
  // so the list shows the effect of the rebate.
  if (gerou_abatimento_integral == 1) l->B_Pesquisa->Click();
  // After generating installments the list is reset to a plain search for open titles of every
  // company, with no text. The new installments could otherwise be hidden by the criteria used to
  // find the original title. The search runs last, once every criterion is in place.
  if (gerou_parcela == 1) {
    l->Q_Titulo_Receber.Close();
    l->Q_Titulo_Receber.ParamByName("CHAVE").SetAsFloat(0);
    l->SelecionaEmpresa(0);
    l->CheckBox1->SetChecked(true);
    l->CheckBox2->SetChecked(false);
    l->CheckBox3->SetChecked(false);
    l->ComboBox1->SetItemIndex(0);
    l->ComboBox2->SetItemIndex(0);
    l->Word_Search->SetText("");
    l->B_Pesquisa->Click();
  }
  Exibindo = false;
  // The captions go back to the texts given in the constructor, and the next show calls
  // LegendasHistorico for its own title.
  lblMoedaNacional->SetCaption("Moeda Nacional");
  lblLiquidadoE1->SetCaption("Liquidado");
  lblLiquidadoE2->SetCaption("Liquidado");
  l->id_adiantamento_fornecedor = 0;
}

void TF_Titulo_Receber_Novo_Detalhe::PageControl1Change(ui::Component*) {
  // Also called directly by DBEdit8Exit to refresh the rules without changing tabs, so each step
  // here must tolerate being repeated on the same page.
  RecolheComissaoTransferida();
  if (PageControl1->ActivePage() == TabBoleto) HabilitaBotoesBoleto();
  if (PageControl1->ActivePage() == TabSheet6) AbreComentarios();
  EntraAbaHistorico();
  RegraDesconto();
  RegraEmpresaLocal();
  db::Query& t = T();
  // A fully received title no longer needs today's rate, so it is set to zero. It takes both an
  // open value of zero and a positive amount received in one of the three currencies, because a
  // new title with no value typed also has zero open. The summary query may not be open yet, hence
  // the tests before reading it.
  if (Editando() && t.FieldByName("VALOR_ABERTO").AsFloat() == 0 && Q_Resumo.Active() && !Q_Resumo.IsEmpty() &&
      (Q_Resumo.FieldByName("VALOR_LIQUIDO_N").AsFloat() > 0 || Q_Resumo.FieldByName("VALOR_LIQUIDO_E2").AsFloat() > 0 ||
       Q_Resumo.FieldByName("VALOR_LIQUIDO_E1").AsFloat() > 0))
    t.FieldByName("COTACAO_HOJE").SetAsFloat(0);
}

// --- header exit handlers ----------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::EntidadeAtivaOuPara(const db::Value& idEntidade, const std::string& papel) {
  // An entity without an identifier is refused just like an inactive one. The callers decide
  // beforehand whether a code was found at all, so that an empty field does not end up here. The
  // abort also stops the handler that called.
  if (idEntidade.IsNull() || EntidadeAtiva(idEntidade.AsFloat()) == 0) {
    ui::MessageDlg("Atenção! Esse " + papel + " encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                   ui::mtError, ui::mbOK);
    ui::Abort();
  }
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit(ui::Component*) {
  // Leaving the customer fills the name, the CNPJ caption and, if there is none, the assignor. The
  // entity check is made only when the customer row exists; an unknown code leaves the caption
  // without a number.
  db::Query& t = T();
  if (Trim(DBEdit2->Text()).empty() || !Editando()) return;
  const db::Value codigo = t.FieldByName("CODIGO_CLIENTE").Value();
  t.FieldByName("RAZAO_SOCIAL_CLIENTE").SetValue(BuscaCampo("TALVO_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", codigo));
  auto c = std::make_unique<db::Query>(&DataModule_Library->Database1);
  c->SQL().SetText("SELECT ID_ENTIDADE, CGC FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :c");
  c->ParamByName("c").SetValue(codigo);
  c->Open();
  if (!c->IsEmpty()) EntidadeAtivaOuPara(c->Fields(0).Value(), "Cliente");
  Label32->SetCaption("CNPJ " + (c->IsEmpty() ? std::string() : Texto(c->Fields(1).Value())));
  // An assignor of null or zero is replaced by the customer, while one already chosen is kept. Its
  // exit handler is called by hand because writing the field does not move the focus, and without
  // the call the assignor's name would not be filled.
  if (t.FieldByName("CODIGO_CEDENTE").IsNull() || t.FieldByName("CODIGO_CEDENTE").AsFloat() == 0) {
    t.FieldByName("CODIGO_CEDENTE").SetValue(codigo);
    edtCedenteExit(edtCedente);
  }
}

void TF_Titulo_Receber_Novo_Detalhe::edtCedenteExit(ui::Component*) {
  // The name doubles as the test of whether the code was found: without a name there is no entity
  // to check, and the code passes.
  db::Query& t = T();
  if (t.FieldByName("CODIGO_CEDENTE").IsNull() || !Editando()) return;
  const db::Value codigo = t.FieldByName("CODIGO_CEDENTE").Value();
  t.FieldByName("RAZAO_SOCIAL_CEDENTE").SetValue(BuscaCampo("TALVO_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", codigo));
  const db::Value id = BuscaCampo("TALVO_FIN.CLIENTE", "ID_ENTIDADE", "CODIGO_CLIENTE", codigo);
  if (!t.FieldByName("RAZAO_SOCIAL_CEDENTE").IsNull()) EntidadeAtivaOuPara(id, "Cedente");
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit14Exit(ui::Component*) {
  // Looks up the issuer in the customer table and checks the entity only when a name was found, so
  // leaving the field blank clears the name without a message.
  db::Query& t = T();
  if (!Editando()) return;
  const db::Value codigo = t.FieldByName("CODIGO_CLIENTE_EMITENTE").Value();
  t.FieldByName("EMITENTE").SetValue(BuscaCampo("TALVO_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", codigo));
  if (!Vazio(t.FieldByName("EMITENTE")))
    EntidadeAtivaOuPara(BuscaCampo("TALVO_FIN.CLIENTE", "ID_ENTIDADE", "CODIGO_CLIENTE", codigo), "Emitente");
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit16Exit(ui::Component*) {
  // Follows the same steps as the issuer, but against the representative table; the message calls
  // the person an "Agente".
  db::Query& t = T();
  if (!Editando()) return;
  const db::Value codigo = t.FieldByName("CODIGO_REPRESENTANTE").Value();
  t.FieldByName("RAZAO_SOCIAL_REPRESENTANTE")
      .SetValue(BuscaCampo("TALVO_FIN.REPRESENTANTE", "RAZAO_SOCIAL", "CODIGO_REPRESENTANTE", codigo));
  if (!Vazio(t.FieldByName("RAZAO_SOCIAL_REPRESENTANTE")))
    EntidadeAtivaOuPara(BuscaCampo("TALVO_FIN.REPRESENTANTE", "ID_ENTIDADE", "CODIGO_REPRESENTANTE", codigo), "Agente");
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit3Exit(ui::Component*) {
  // Validates the commitment, or the accounting account when the plans are unified, and stops at
  // the first failing test. The description is written before the checks, so the user sees what
  // the refused code stands for.
  db::Query& t = T();
  if (t.FieldByName("CODIGO_EMPENHO").IsNull() || !Editando()) return;
  const db::Value codigo = t.FieldByName("CODIGO_EMPENHO").Value();
  t.FieldByName("DESCRICAO_EMPENHO").SetValue(BuscaCampo("TALVO_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", codigo));
  auto para = [this](const std::string& texto) {
    ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
    if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
    ui::Abort();
  };
  db::Query q(&DataModule_Library->Database1);
  // In a unified plan the cost-object rule is applied first, and the account must belong to the
  // title's company or to a parent of it. An account of another company yields no row and is then
  // reported as deactivated.
  if (plano_contas_unificado == 1) {
    verifica_conta_contabil(codigo.AsFloat());
    q.SQL().SetText(
        "SELECT TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) POSSUI_FILHO, E.ATIVO,"
        " E.TIPO_EMPENHO_FINANCEIRO FROM TALVO_GER.EMPENHO E, TALVO_FIS.CONTA_CONTABIL CC"
        " WHERE E.CODIGO_EMPENHO = CC.CONTA AND E.CODIGO_EMPENHO = :empenho AND " +
        EmpresaOuMatriz("CC.CODIGO_EMPRESA"));
    q.ParamByName("CODIGO_EMPRESA").SetValue(t.FieldByName("CODIGO_EMPRESA").Value());
  } else {
    // The constant 0 gives both statements the same columns, so the tests below need no second
    // version; a plain commitment can never fail the last-level test.
    q.SQL().SetText("SELECT 0 POSSUI_FILHO, E.ATIVO, E.TIPO_EMPENHO_FINANCEIRO FROM TALVO_GER.EMPENHO E"
                    " WHERE E.CODIGO_EMPENHO = :empenho");
  }
  q.ParamByName("empenho").SetValue(codigo);
  q.Open();
  const bool unificado = plano_contas_unificado == 1;
  if (!q.IsEmpty() && q.FieldByName("POSSUI_FILHO").AsFloat() > 0)
    para("Não pode haver lançamentos para conta " + Texto(codigo) + " porque ela não é do Ultimo Nível");
  // An empty result is refused here, and the abort inside para guarantees that the next test reads
  // an existing row.
  if (q.IsEmpty() || q.FieldByName("ATIVO").AsFloat() == 0)
    para(unificado ? "Conta Contábil Desativada!!" : "Empenho Desativado!!");
  if (q.FieldByName("TIPO_EMPENHO_FINANCEIRO").AsFloat() == 0)
    para(unificado ? "Conta Contábil não ativada para Financeiro!!" : "Empenho não ativado para Financeiro!!");
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit15Exit(ui::Component*) {
  // Refuses a cost object whose ATIVO is 0, after showing its description. A null flag is not
  // treated as inactive.
  db::Query& t = T();
  if (t.FieldByName("CODIGO_OBJETO_CUSTO").IsNull() || !Editando()) return;
  const db::Value codigo = t.FieldByName("CODIGO_OBJETO_CUSTO").Value();
  t.FieldByName("DESCRICAO_OBJETO_CUSTO")
      .SetValue(BuscaCampo("TALVO_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO", codigo));
  const db::Value ativo = BuscaCampo("TALVO_GER.OBJETO_CUSTO", "ATIVO", "CODIGO_OBJETO_CUSTO", codigo);
  if (!ativo.IsNull() && ativo.AsFloat() == 0) {
    ui::MessageDlg("Objeto de Custo Desativado!!", ui::mtWarning, ui::mbOK);
    if (DBEdit15->CanFocus()) DBEdit15->SetFocus();
    ui::Abort();
  }
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit12Exit(ui::Component*) {
  // The species code is handed over as text, so codes made of letters or with leading zeros keep
  // their form in the search.
  db::Query& t = T();
  if (!Editando()) return;
  t.FieldByName("DESCRICAO_ESPECIE_TITULO")
      .SetValue(BuscaCampo("TALVO_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE",
                           db::Value(t.FieldByName("CODIGO_ESPECIE").AsString())));
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit30Exit(ui::Component*) {
  // The name is written only while editing, but the company's parameters are reopened in any
  // state, since the show needs them for a title that is only being viewed. The cost-object fields
  // begin hidden and appear when the company makes them mandatory.
  db::Query& t = T();
  if (Editando())
    t.FieldByName("RAZAO_SOCIAL_EMPRESA")
        .SetValue(BuscaCampo("TALVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", t.FieldByName("CODIGO_EMPRESA").Value()));
  Q_Parametro.Close();
  Q_Parametro.ParamByName("codigo_empresa").SetValue(t.FieldByName("CODIGO_EMPRESA").Value());
  Q_Parametro.Open();
  if (!Q_Parametro.IsEmpty() && Q_Parametro.FieldByName("OBRIGATORIO_OBJETO_CUSTO").AsFloat() == 1)
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit15, LabelObjetoCusto, b_objeto_custo, DBTextObjetoCusto})
      c->SetVisible(true);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit11Exit(ui::Component*) {
  db::Query& t = T();
  if (!Editando()) return;
  t.FieldByName("RAZAO_SOCIAL_EMPRESA_ORIGEM")
      .SetValue(BuscaCampo("TALVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", t.FieldByName("CODIGO_EMPRESA_LOCAL").Value()));
}

// Remembers the bank as it was before typing. DBEdit27Exit compares against it, so any code that
// sets the bank and calls the exit handler must call this at the right moment too.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Enter(ui::Component*) { OldCodBanco = T().FieldByName("CODIGO_BANCO").AsFloat(); }

void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Exit(ui::Component*) {
  db::Query& t = T();
  // Recorded even when the title is not being edited, so the old and new pair stays meaningful.
  // Everything after it needs an editable title with a bank.
  NewCodBanco = t.FieldByName("CODIGO_BANCO").AsFloat();
  if (!Editando() || t.FieldByName("CODIGO_BANCO").IsNull()) return;
  t.FieldByName("NOME_BANCO").SetValue(BuscaCampo("TALVO_FIN.BANCO", "NOME", "CODIGO_BANCO", t.FieldByName("CODIGO_BANCO").Value()));
  // The account is proposed only when account control is on and the bank really changed. Leaving
  // the field with the same bank therefore keeps an account the user chose by hand.
  if (Config("CONTA_CORRENTE_TITULO_RECEBER") != "1" || NewCodBanco == OldCodBanco) return;
  // The bank's own account is proposed when the bank changes.
  db::Query q(&DataModule_Library->Database1);
  std::string sql =
      "SELECT CC.SEQUENCIAL_CONTA_CORRENTE, CC.NUMERO_CONTA FROM TALVO_FIN.CONTA_CORRENTE CC"
      "  JOIN TALVO_FIN.BANCO B ON CC.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE"
      " WHERE B.CODIGO_BANCO = :banco";
  // The company clause and its parameter go together: the parameter is set further down under the
  // same condition, since without the clause the statement has no such parameter.
  if (nUtilizaEmpresaLocal == 1) sql += " AND " + EmpresaOuMatriz("CC.CODIGO_EMPRESA");
  q.SQL().SetText(sql);
  q.ParamByName("banco").SetValue(t.FieldByName("CODIGO_BANCO").Value());
  if (nUtilizaEmpresaLocal == 1) q.ParamByName("CODIGO_EMPRESA").SetValue(t.FieldByName("CODIGO_EMPRESA").Value());
  q.Open();
  // A bank without an account of its own proposes nothing, and the fields keep what they had.
  if (!q.IsEmpty() && !Vazio(q.FieldByName("NUMERO_CONTA"))) {
    t.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetValue(q.FieldByName("SEQUENCIAL_CONTA_CORRENTE").Value());
    t.FieldByName("NUMERO_CONTA").SetValue(q.FieldByName("NUMERO_CONTA").Value());
  }
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit8Exit(ui::Component*) {
  // A change of collection species updates its description and, for a manual title, decides
  // whether the species dictates the bank and the interest and fine rates. It ends by repeating
  // the tab rules.
  db::Query& t = T();
  if (Editando()) {
    if (t.FieldByName("ID_ESPECIE_COBRANCA").IsNull())
      t.FieldByName("DESCRICAO_ESPECIE_COBRANCA").SetAsString("< Todos >");
    else
      t.FieldByName("DESCRICAO_ESPECIE_COBRANCA")
          .SetValue(BuscaCampo("TALVO_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA",
                               t.FieldByName("ID_ESPECIE_COBRANCA").Value()));
  }
  const bool diversos = t.FieldByName("ORIGEM").AsString() == "D";
  // Gives bank, interest and fine back to the user. It is used for titles that are not manual and
  // for species that do not fix a bank.
  auto liberaBancoJuros = [this]() {
    Habilita(DBEdit27, true);
    b_banco->SetEnabled(true);
    Habilita(DBEdit6, true);
    Habilita(DBEdit5, true);
  };
  if (!diversos) {
    liberaBancoJuros();
  } else if (Editando()) {
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText("SELECT TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA FROM TALVO_FIN.ESPECIE_COBRANCA"
                    " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA");
    q.ParamByName("ID_ESPECIE_COBRANCA").SetValue(t.FieldByName("ID_ESPECIE_COBRANCA").Value());
    q.Open();
    // The account belonged to the bank of the previous species, so it is cleared before a new bank
    // may propose its own. Doing this after the bank's exit handler would erase the proposal.
    LimpaContaCorrente();
    if (q.IsEmpty() || Texto(q.FieldByName("TIPO").Value()) != "CO") {
      mora = 0;
      multa = 0;
      liberaBancoJuros();
    } else {
      t.FieldByName("CODIGO_BANCO").SetValue(q.FieldByName("CODIGO_BANCO").Value());
      // The exit runs first, with the earlier bank still remembered, so a new bank proposes its
      // account. The enter that follows records the new bank as the current one, so the next exit
      // does not count as another change.
      DBEdit27Exit(DBEdit27);
      DBEdit27Enter(DBEdit27);
      Habilita(DBEdit27, false);
      b_banco->SetEnabled(false);
      // The rates are only kept here. The amounts depend on the title's value, so DBEdit4Exit
      // computes them when the value field is left.
      mora = q.FieldByName("PERCENTUAL_MORA_DIARIA").AsFloat();
      multa = q.FieldByName("MULTA").AsFloat();
    }
  }
  PageControl1Change(PageControl1);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit4Exit(ui::Component*) {
  // Leaving the value converts it for a new title and, for a manual one, derives interest and fine
  // from the species' rates. An existing title skips the conversion, so its stored amounts are not
  // recalculated at today's rate.
  db::Query& t = T();
  auto F = [&t](const char* c) -> db::Field& { return t.FieldByName(c); };
  const double valor = F("VALOR").AsFloat();
  if (Inserindo()) {
    Q_Cotacao.Close();
    Q_Cotacao.ParamByName("HOJE").SetAsDate(F("DATA_EMISSAO").AsDateTime());
    // Uses the total in the title's currency if it is already known, and the typed value
    // otherwise, as on the first exit of a new title.
    Q_Cotacao.ParamByName("VALOR_TOTAL").SetAsFloat(F("VALOR_TOTAL_CONVERTIDO").IsNull() ? valor
                                                                                         : F("VALOR_TOTAL_CONVERTIDO").AsFloat());
    Q_Cotacao.ParamByName("COTACAO_HOJE").SetAsFloat(F("COTACAO_HOJE").AsFloat());
    Q_Cotacao.ParamByName("CODIGO_INDICE").SetValue(F("CODIGO_INDICE").Value());
    Q_Cotacao.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetValue(F("CHAVE").Value());
    Q_Cotacao.ParamByName("ORIGEM").SetAsString(F("ORIGEM").AsString());
    Q_Cotacao.ParamByName("VALOR_CAMBIO_FATURAMENTO").SetAsFloat(0);
    // A missing billing rate is sent as null and not as 0, so the statement can tell "no rate"
    // from a rate of zero.
    if (F("VALOR_CAMBIO_FATURAMENTO").IsNull()) Q_Cotacao.ParamByName("VALOR_CAMBIO_FATURAMENTO").Clear();
    else Q_Cotacao.ParamByName("VALOR_CAMBIO_FATURAMENTO").SetAsFloat(F("VALOR_CAMBIO_FATURAMENTO").AsFloat());
    // The received amounts count as zero while the summary query is closed, because its fields
    // cannot be read then.
    Q_Cotacao.ParamByName("VALOR_LIQUIDO_E1").SetAsFloat(Q_Resumo.Active() ? Q_Resumo.FieldByName("VALOR_LIQUIDO_E1").AsFloat() : 0);
    Q_Cotacao.ParamByName("VALOR_LIQUIDO_E2").SetAsFloat(Q_Resumo.Active() ? Q_Resumo.FieldByName("VALOR_LIQUIDO_E2").AsFloat() : 0);
    Q_Cotacao.Open();
    const double cotacao = CotacaoIndiceHoje(F("CODIGO_INDICE").AsFloat());
    // With a value of 200 and a rate of 5.20, the open, converted and updated values become 1040
    // and the converted total keeps the 200 typed. For index 1, only the converted and updated
    // values are written.
    if (F("CODIGO_INDICE").AsFloat() != 1) {
      F("VALOR_ABERTO").SetAsFloat(valor * cotacao);
      F("VALOR_TOTAL_CONVERTIDO").SetAsFloat(valor);
    }
    F("VALOR_CONVERTIDO").SetAsFloat(valor * cotacao);
    F("VALOR_ATUALIZADO").SetAsFloat(valor * cotacao);
    // These two come from the quotation query, which was opened with the amounts as they stood
    // before the assignments above.
    F("VALOR_CAMBIO").SetValue(Q_Cotacao.FieldByName("VALOR_CAMBIO").Value());
    F("COTACAO_HOJE").SetValue(Q_Cotacao.FieldByName("COTACAO_HOJE").Value());
  }
  const bool estrangeira = F("CODIGO_INDICE").AsString() != Config("MOEDA_NACIONAL");
  pnlMoedaEstrangeira->SetVisible(estrangeira);
  pnlCotacao->SetVisible(estrangeira);
  // The foreign part is captioned with the symbol of the currency now typed.
  if (estrangeira && Editando())
    if (db::Field* cifra = t.FindField("CIFRA"))
      cifra->SetValue(BuscaCampo("TALVO_FIN.INDICE", "CIFRA", "CODIGO_INDICE", F("CODIGO_INDICE").Value()));
  if (F("ORIGEM").AsString() != "D" || !Editando()) return;
  // The two settings work in opposite directions: "METODO_C" keeps the
  // percentage as the daily interest but turns the fine into an amount.
  if (mora != 0) {
    // With a value of 1000 and a rate of 0.1, the usual calculation stores 1.00 per day, while
    // "METODO_C" stores the 0.1 itself. The field is then closed, because a typed amount would be
    // replaced the next time the value is left.
    F("MORA_DIARIA").SetAsFloat(Config("CALCULO_MORA") == "METODO_C" ? mora : valor * mora / 100);
    Habilita(DBEdit6, false);
  } else {
    Habilita(DBEdit6, true);
  }
  if (multa != 0) {
    // With a value of 1000 and a rate of 2, "METODO_C" stores a fine of 20.00; otherwise the 2 is
    // stored as it is.
    F("MULTA").SetAsFloat(Config("CALCULO_MULTA") == "METODO_C" ? valor * multa / 100 : multa);
    Habilita(DBEdit5, false);
  } else {
    Habilita(DBEdit5, true);
  }
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit13Exit(ui::Component*) {
  // Leaving the currency updates its description, the symbols beside the amounts and the quotation
  // shown for the day.
  db::Query& t = T();
  const std::string nacional = Config("MOEDA_NACIONAL");
  const bool estrangeira = t.FieldByName("CODIGO_INDICE").AsString() != nacional;
  DBTextMoeda1->SetVisible(estrangeira);
  DBTextMoeda2->SetVisible(estrangeira);
  if (Editando()) {
    t.FieldByName("DESCRICAO_INDICE")
        .SetValue(BuscaCampo("TALVO_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE", t.FieldByName("CODIGO_INDICE").Value()));
    const bool mostra = !t.FieldByName("CODIGO_INDICE").IsNull() && estrangeira;
    if (mostra) {
      // The text is put together by the database with its own date and rate. A rate of 5.4321
      // appears as 5.43210, with the decimal separator of the session. It is for display, and the
      // calculations use CotacaoIndiceHoje instead.
      db::Query q(&DataModule_Library->Database1);
      q.SQL().SetText(
          "SELECT TO_CHAR(TRUNC(SYSDATE), 'DD/MM/YYYY') || ' - R$ ' ||"
          " TO_CHAR(TALVO_FIN.VALOR_INDICE(:codigo_indice, TRUNC(SYSDATE)), 'FM9999D00000') COTACAO FROM DUAL");
      q.ParamByName("codigo_indice").SetValue(t.FieldByName("CODIGO_INDICE").Value());
      q.Open();
      t.FieldByName("COTACAO_DIA").SetValue(q.Fields(0).Value());
    }
    Label45->SetVisible(mostra);
    DBTextCotacaoDia->SetVisible(mostra);
  }
  // The other amounts take over the format of VALOR so that all are shown with the same number of
  // decimals. Fields missing from either query are skipped.
  const std::string formato = t.FieldByName("VALOR").DisplayFormat;
  for (const char* c : {"MULTA", "VALOR_ATUALIZADO", "VALOR_CONVERTIDO", "VALOR_ABERTO", "DESPESAS", "ABATIMENTO"})
    if (db::Field* f = t.FindField(c)) f->DisplayFormat = formato;
  if (db::Field* f = Q_Baixa.FindField("VALOR_LIQUIDO")) f->DisplayFormat = formato;
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit7Enter(ui::Component*) {
  // Opens the limit date as soon as the discount is entered, before its value is known, so that
  // the user can go on to the date. DBEdit7Exit closes it again if the discount turns out to be
  // zero.
  DBDateEdit4->SetReadOnly(false);
  DBDateEdit4->SetColor(kJanela);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit7Exit(ui::Component*) {
  // An erased discount is stored as 0 before the date rule runs, so the record does not keep a
  // null amount.
  if (Editando() && T().FieldByName("DESCONTO").IsNull()) T().FieldByName("DESCONTO").SetAsFloat(0);
  RegraDataDesconto();
}

void TF_Titulo_Receber_Novo_Detalhe::DBDateEdit2Exit(ui::Component*) {
  db::Query& t = T();
  // Copies the original due date to the current one for a new title, or after installments were
  // generated in this show. In any other case the two dates may differ on purpose, as with an
  // extension, and the copy would undo it.
  if (!(Inserindo() || gerou_parcela == 1) || !Editando()) return;
  t.FieldByName("DATA_VENCIMENTO").SetValue(t.FieldByName("DATA_VENCIMENTO_ORIGINAL").Value());
  // The current due date follows the original one here, so it is closed and the focus goes on to
  // the currency.
  DBDateEdit3->SetEnabled(false);
  if (DBEdit13->CanFocus()) DBEdit13->SetFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit17Change(ui::Component*) {
  // The text also changes when a record is loaded, so the flag is raised only while editing.
  // Otherwise leaving the field of a title just viewed would start an account search.
  if (Editando()) PesquisarConta = true;
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit17Exit(ui::Component*) {
  // Finds the account for the typed number, once per change. The flag is lowered before the
  // search, so a second exit caused by a message or by the lookup window does not search again.
  if (!PesquisarConta) return;
  PesquisarConta = false;
  db::Query& t = T();
  if (Vazio(t.FieldByName("NUMERO_CONTA"))) {
    PoeEmEdicao();
    t.FieldByName("SEQUENCIAL_CONTA_CORRENTE").Clear();
    t.FieldByName("NOME_CONTA_CORRENTE").Clear();
    return;
  }
  try {
    db::Query q(&DataModule_Library->Database1);
    std::string sql =
        "SELECT COUNT(*) QTDE FROM TALVO_FIN.CONTA_CORRENTE C JOIN TALVO_FIN.AGENCIA A"
        " ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA WHERE A.CODIGO_BANCO = :banco AND C.NUMERO_CONTA = :numero";
    if (nUtilizaEmpresaLocal == 1) sql += " AND " + EmpresaOuMatriz("C.CODIGO_EMPRESA");
    q.SQL().SetText(sql);
    q.ParamByName("banco").SetValue(t.FieldByName("CODIGO_BANCO").Value());
    q.ParamByName("numero").SetAsString(t.FieldByName("NUMERO_CONTA").AsString());
    if (nUtilizaEmpresaLocal == 1) q.ParamByName("CODIGO_EMPRESA").SetValue(t.FieldByName("CODIGO_EMPRESA_LOCAL").Value());
    q.Open();
    PoeEmEdicao();
    // The count covers the title's bank and, with local companies in use, the title's local
    // company or its parents. Up to one match is resolved directly by number; from two on the
    // number is ambiguous and the user has to choose.
    if (q.FieldByName("QTDE").AsInteger() < 2) {
      const db::Value numero(t.FieldByName("NUMERO_CONTA").AsString());
      t.FieldByName("SEQUENCIAL_CONTA_CORRENTE")
          .SetValue(BuscaCampo("TALVO_FIN.CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", numero));
      t.FieldByName("NOME_CONTA_CORRENTE").SetValue(BuscaCampo("TALVO_FIN.CONTA_CORRENTE", "NOME", "NUMERO_CONTA", numero));
    } else {
      ui::MessageDlg(
          "Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada na pesquisa a seguir!",
          ui::mtWarning, ui::mbOK);
      db::Value conta;
      // The lookup returns the account's sequence from its fifth column, which identifies one
      // account where the number does not. Giving up the choice clears the number as well, so that
      // no ambiguous account stays on the title.
      if (pesquisaContaCorrente(5, conta)) {
        t.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetValue(conta);
        t.FieldByName("NOME_CONTA_CORRENTE")
            .SetValue(BuscaCampo("TALVO_FIN.CONTA_CORRENTE", "NOME", "SEQUENCIAL_CONTA_CORRENTE", conta));
      } else {
        t.FieldByName("SEQUENCIAL_CONTA_CORRENTE").Clear();
        t.FieldByName("NUMERO_CONTA").Clear();
        t.FieldByName("NOME_CONTA_CORRENTE").Clear();
      }
    }
  } catch (const ui::EAbort&) {
    // A deliberate stop passes through with the fields as they are, its reason having been shown
    // already. It has to be caught before the general handler, which would clear the account for
    // any exception.
    throw;
  } catch (...) {
    // The account stays empty, and the user is told why.
    LimpaContaCorrente();
    throw;
  }
}

void TF_Titulo_Receber_Novo_Detalhe::DezeziDBRadioGroup1Change(ui::Component*) {
  // The index is checked against Values because no button may be selected, as with a null origin;
  // the origin is then an empty string and falls into the general branch.
  const int i = DezeziDBRadioGroup1->ItemIndex();
  const auto& v = DezeziDBRadioGroup1->Values;
  const std::string origem = i >= 0 && i < static_cast<int>(v.size()) ? v[i] : std::string();
  if (origem == "P" && Editando()) T().FieldByName("CODIGO_CLIENTE").Clear();
  if (origem == "F" || origem == "P") {
    // Billed and forecast titles may always name an issuer, so it is opened here regardless of the
    // setting. The origin document appears for billed titles only.
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit2, DBEdit3, DBEdit14, DBEdit27})
      Habilita(c, true);
    for (ui::Control* b : std::initializer_list<ui::Control*>{b_cliente, b_empenho, b_emitente, b_banco}) b->SetEnabled(true);
    b_banco->SetVisible(true);
    LabelDocumento->SetVisible(origem == "F");
    DBTextDocumento->SetVisible(origem == "F");
  } else {
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit2, DBEdit3, DBEdit27}) Habilita(c, true);
    for (ui::Control* b : std::initializer_list<ui::Control*>{b_cliente, b_empenho, b_banco}) b->SetEnabled(true);
    LabelDocumento->SetVisible(false);
    DBTextDocumento->SetVisible(false);
    // For the remaining origins the issuer depends on the setting, with empty and "0" both meaning
    // off, the same rule that FormShow applies to manual titles.
    const bool emitente = Config("UTILIZA_EMITENTE_TITULO") != "0" && !Config("UTILIZA_EMITENTE_TITULO").empty();
    Habilita(DBEdit14, emitente);
    b_emitente->SetEnabled(emitente);
  }
  // The account follows the bank in state and colour, since an account can be chosen only for a
  // bank that can be. It therefore has to come after both branches, which decide the bank's state.
  DBEdit17->SetEnabled(DBEdit27->Enabled());
  DBEdit17->SetColor(DBEdit27->Color());
  b_conta_corrente->SetEnabled(DBEdit17->Enabled());
  AtualizaBotaoAprovacao();
}

// --- lookups ------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::Pesquisa(ui::DBEdit* edit, const std::string& campo, const std::string& sql,
                                              int coluna, bool palavra,
                                              void (TF_Titulo_Receber_Novo_Detalhe::*saida)(ui::Component*)) {
  // Shared path of most lookup buttons: focus the field, run the search, write the chosen code and
  // then call the field's exit handler. coluna is the position, counted from 1, of the code in the
  // select list, and palavra tells whether the statement has a :wordsearch parameter.
  if (edit->CanFocus()) edit->SetFocus();
  TF_PesquisaGlobal* dlg = F_PesquisaGlobal;
  // The application's lookup form is reused if there is one. Otherwise a temporary one is created,
  // and this pointer frees it with ui::Free on every way out, including an exception. The shared
  // form is never placed in the pointer, so it is not freed.
  std::unique_ptr<TF_PesquisaGlobal, void (*)(TF_PesquisaGlobal*)> proprio(nullptr, [](TF_PesquisaGlobal* p) { ui::Free(p); });
  if (!dlg) {
    proprio.reset(ui::Form::Create<TF_PesquisaGlobal>(this));
    dlg = proprio.get();
  }
  dlg->Query.Close();
  dlg->Query.SQL().SetText(sql);
  db::Query& t = T();
  // The statement is set first because the parameters come from it. Only those it really contains
  // are filled, so a caller may add a clause such as the customer filter without any change here.
  // A statement with a parameter outside this list must not be passed in.
  for (const char* p : {"cliente", "CODIGO_EMPRESA", "CODIGO_BANCO"}) {
    if (!dlg->Query.Params().FindParam(p)) continue;
    const char* origem = std::string(p) == "cliente" ? "CODIGO_CLIENTE" : std::string(p) == "CODIGO_BANCO" ? "CODIGO_BANCO" : "CODIGO_EMPRESA";
    dlg->Query.ParamByName(p).SetValue(t.FieldByName(origem).Value());
  }
  dlg->ResultField = coluna;
  dlg->WordSearch = palavra;
  const db::Value r = dlg->Open();
  // A cancelled search returns before the title is put in edit state, so looking and giving up
  // does not mark the record as changed.
  if (r.IsNull()) return;
  PoeEmEdicao();
  t.FieldByName(campo).SetValue(r);
  // Writing the field does not trigger the edit's exit event, so it is called by hand. Names,
  // checks and dependent fields then come out the same as for a typed code.
  if (saida) (this->*saida)(edit);
}

void TF_Titulo_Receber_Novo_Detalhe::b_clienteClick(ui::Component*) {
  Pesquisa(DBEdit2, "CODIGO_CLIENTE",
           "SELECT /*PRG #4050*/ C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\", C.CGC FROM TALVO_FIN.CLIENTE C"
           " JOIN TALVO_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE WHERE C.RAZAO_SOCIAL LIKE :wordsearch",
           2, true, &TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit);
}

void TF_Titulo_Receber_Novo_Detalhe::btnCedenteClick(ui::Component*) {
  Pesquisa(edtCedente, "CODIGO_CEDENTE",
           "SELECT /*PRG #4050*/ C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\", C.CGC FROM TALVO_FIN.CLIENTE C"
           " JOIN TALVO_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE WHERE C.RAZAO_SOCIAL LIKE :wordsearch",
           2, true, &TF_Titulo_Receber_Novo_Detalhe::edtCedenteExit);
}

void TF_Titulo_Receber_Novo_Detalhe::b_emitenteClick(ui::Component*) {
  Pesquisa(DBEdit14, "CODIGO_CLIENTE_EMITENTE",
           "SELECT /*PRG #4050*/ C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\" FROM TALVO_FIN.CLIENTE C"
           " JOIN TALVO_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE WHERE C.RAZAO_SOCIAL LIKE :wordsearch",
           2, true, &TF_Titulo_Receber_Novo_Detalhe::DBEdit14Exit);
}

void TF_Titulo_Receber_Novo_Detalhe::b_representanteClick(ui::Component*) {
  std::string sql =
      "SELECT /*PRG #4050*/ R.RAZAO_SOCIAL \"Razão Social\", R.CODIGO_REPRESENTANTE \"Código\""
      " FROM TALVO_FIN.REPRESENTANTE R JOIN TALVO_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE"
      " WHERE R.RAZAO_SOCIAL LIKE :wordsearch";
  // With the filter on, only agents linked to the title's customer are listed. Pesquisa recognises
  // the :cliente parameter and fills it from the customer's code.
  if (Config("FILTRA_AGENTE_TITULO_RECEBER") == "1")
    sql += " AND R.CODIGO_REPRESENTANTE IN (SELECT CR.CODIGO_REPRESENTANTE FROM TALVO_FIN.CLIENTE_REPRESENTANTE CR"
           " WHERE CR.CODIGO_CLIENTE = :cliente)";
  Pesquisa(DBEdit16, "CODIGO_REPRESENTANTE", sql, 2, true, &TF_Titulo_Receber_Novo_Detalhe::DBEdit16Exit);
}

void TF_Titulo_Receber_Novo_Detalhe::b_empenhoClick(ui::Component*) {
  std::string sql =
      "SELECT * FROM (SELECT /*PRG #4050*/ EM.DESCRICAO \"Descrição\", EM.CODIGO_EMPENHO \"Código\""
      " FROM TALVO_GER.EMPENHO EM JOIN TALVO_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = EM.CODIGO_GRUPO_EMPENHO"
      " WHERE G.TIPO IN ('R', 'I') AND EM.ATIVO = 1 AND EM.TIPO_EMPENHO_FINANCEIRO = 1"
      " AND EM.DESCRICAO LIKE :wordsearch) X";
  // The base statement offers active financial commitments of groups "R" and "I". In a unified
  // plan it is joined to the accounts of the company or its parents, keeping those without child
  // accounts, so the list does not offer what DBEdit3Exit would refuse.
  if (plano_contas_unificado == 1)
    sql += " JOIN TALVO_FIS.CONTA_CONTABIL CC ON X.\"Código\" = CC.CONTA AND " + EmpresaOuMatriz("CC.CODIGO_EMPRESA") +
           " AND TALVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0";
  sql += " ORDER BY 2";
  Pesquisa(DBEdit3, "CODIGO_EMPENHO", sql, 2, true, &TF_Titulo_Receber_Novo_Detalhe::DBEdit3Exit);
}

void TF_Titulo_Receber_Novo_Detalhe::b_bancoClick(ui::Component*) {
  // Records the present bank right before the search, so that the exit handler run after the
  // choice can tell whether the bank changed and propose its account.
  DBEdit27Enter(DBEdit27);
  Pesquisa(DBEdit27, "CODIGO_BANCO",
           "SELECT /*PRG #4050*/ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM TALVO_FIN.BANCO WHERE NOME LIKE :wordsearch", 2,
           true, &TF_Titulo_Receber_Novo_Detalhe::DBEdit27Exit);
}

void TF_Titulo_Receber_Novo_Detalhe::b_empresaClick(ui::Component*) {
  // The list is limited to companies the database lets the user work with, through
  // PERMISSAO_EMPRESA; the local company's lookup uses the same limit.
  Pesquisa(DBEdit30, "CODIGO_EMPRESA",
           "SELECT /*PRG #4050*/ RAZAO_SOCIAL \"Empresa\", CODIGO_EMPRESA \"Código\" FROM TALVO_FIS.EMPRESA Empresa"
           " WHERE RAZAO_SOCIAL LIKE :wordsearch AND TALVO.PERMISSAO_EMPRESA(Empresa.Codigo_Empresa)=1",
           2, true, &TF_Titulo_Receber_Novo_Detalhe::DBEdit30Exit);
}

void TF_Titulo_Receber_Novo_Detalhe::b_LocalClick(ui::Component*) {
  Pesquisa(DBEdit11, "CODIGO_EMPRESA_LOCAL",
           "SELECT /*PRG #4050*/ RAZAO_SOCIAL \"Empresa\", CODIGO_EMPRESA \"Código\" FROM TALVO_FIS.EMPRESA Empresa"
           " WHERE RAZAO_SOCIAL LIKE :wordsearch AND TALVO.PERMISSAO_EMPRESA(Empresa.Codigo_Empresa)=1",
           2, true, &TF_Titulo_Receber_Novo_Detalhe::DBEdit11Exit);
}

void TF_Titulo_Receber_Novo_Detalhe::B_EspecieClick(ui::Component*) {
  // The statement lists every species and has no :wordsearch, so palavra is false.
  Pesquisa(DBEdit12, "CODIGO_ESPECIE",
           "SELECT /*PRG #4050*/ DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\" FROM TALVO_FIN.ESPECIE_TITULO"
           " ORDER BY DESCRICAO",
           2, false, &TF_Titulo_Receber_Novo_Detalhe::DBEdit12Exit);
}

void TF_Titulo_Receber_Novo_Detalhe::b_Especie_CobrancaClick(ui::Component*) {
  // Here the code is the first column of the select list, not the second as in the other lookups,
  // hence the 1.
  Pesquisa(DBEdit8, "ID_ESPECIE_COBRANCA",
           "SELECT /*PRG #4050*/ ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM TALVO_FIN.ESPECIE_COBRANCA"
           " WHERE DESCRICAO LIKE :wordsearch",
           1, true, &TF_Titulo_Receber_Novo_Detalhe::DBEdit8Exit);
}

void TF_Titulo_Receber_Novo_Detalhe::b_indiceClick(ui::Component*) {
  Pesquisa(DBEdit13, "CODIGO_INDICE",
           "SELECT /*PRG #4050*/ DESCRICAO \"Descricao\", CODIGO_INDICE \"Código\" FROM TALVO_FIN.INDICE", 2, false,
           &TF_Titulo_Receber_Novo_Detalhe::DBEdit13Exit);
}

void TF_Titulo_Receber_Novo_Detalhe::b_objeto_custoClick(ui::Component*) {
  std::string sql =
      "SELECT /*PRG #4050*/ O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\" FROM TALVO_GER.OBJETO_CUSTO O"
      " WHERE O.ATIVO = 1";
  db::Params parametros;
  if (plano_contas_unificado == 1) {
    verifica_conta_contabil(T().FieldByName("CODIGO_EMPENHO").AsFloat());
    // Running the account check first makes its counts current. With more than one linked cost
    // object the list is cut down to those of the account. With exactly one the check has already
    // filled it in, and the list is not restricted.
    if (!Q_ContaContabil.IsEmpty() && Q_ContaContabil.FieldByName("POSSUI_OBJETO_CUSTO").AsFloat() > 1) {
      sql += " AND O.CODIGO_OBJETO_CUSTO IN (SELECT X.CODIGO_OBJETO_CUSTO FROM TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
             " WHERE X.CODIGO_CONTA_CONTABIL = :CONTA)";
      parametros.push_back({"CONTA", Q_ContaContabil.FieldByName("CODIGO_CONTA_CONTABIL").Value()});
    }
  }
  // The lookup with its own search column and operator.
  if (DBEdit15->CanFocus()) DBEdit15->SetFocus();
  const db::Value r = PesquisaGlobal5(GetApplication()).Open(sql, 2, 1, 3, pgWordSearch, "", parametros);
  if (r.IsNull()) return;
  PoeEmEdicao();
  T().FieldByName("CODIGO_OBJETO_CUSTO").SetValue(r);
  // This lookup does not go through Pesquisa, so the description and the active check are
  // requested here.
  DBEdit15Exit(DBEdit15);
}

bool TF_Titulo_Receber_Novo_Detalhe::pesquisaContaCorrente(int coluna, db::Value& resultado) {
  // Offers the accounts of the title's bank and returns false when the user gives up. The coluna
  // chosen by both callers is 5, the account's sequence; if the select list is reordered, those
  // calls must change with it.
  TF_PesquisaGlobal* dlg = F_PesquisaGlobal;
  std::unique_ptr<TF_PesquisaGlobal, void (*)(TF_PesquisaGlobal*)> proprio(nullptr, [](TF_PesquisaGlobal* p) { ui::Free(p); });
  if (!dlg) {
    proprio.reset(ui::Form::Create<TF_PesquisaGlobal>(this));
    dlg = proprio.get();
  }
  std::string sql =
      "SELECT /*PRG #6025*/ C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", B.NOME \"Banco\", A.NOME \"Agência\","
      " C.SEQUENCIAL_CONTA_CORRENTE \"ID\" FROM TALVO_FIN.CONTA_CORRENTE C"
      " JOIN TALVO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
      " JOIN TALVO_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO"
      " WHERE A.CODIGO_BANCO = :CODIGO_BANCO AND C.NOME LIKE :WORDSEARCH";
  // The clause names the parameter CODIGO_EMPRESA, but the value given to it below is the title's
  // local company, as in the count made by DBEdit17Exit.
  if (nUtilizaEmpresaLocal == 1) sql += " AND " + EmpresaOuMatriz("C.CODIGO_EMPRESA");
  dlg->Query.Close();
  dlg->Query.SQL().SetText(sql);
  dlg->Query.ParamByName("CODIGO_BANCO").SetValue(T().FieldByName("CODIGO_BANCO").Value());
  if (nUtilizaEmpresaLocal == 1) dlg->Query.ParamByName("CODIGO_EMPRESA").SetValue(T().FieldByName("CODIGO_EMPRESA_LOCAL").Value());
  dlg->ResultField = coluna;
  dlg->WordSearch = true;
  resultado = dlg->Open();
  return !resultado.IsNull();
}

void TF_Titulo_Receber_Novo_Detalhe::b_conta_correnteClick(ui::Component*) {
  // The number and the name are both read back by the chosen sequence, so they belong to that very
  // account even if another one has the same number.
  db::Value conta;
  if (!pesquisaContaCorrente(5, conta)) return;
  PoeEmEdicao();
  db::Query& t = T();
  t.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetValue(conta);
  t.FieldByName("NUMERO_CONTA")
      .SetValue(BuscaCampo("TALVO_FIN.CONTA_CORRENTE", "NUMERO_CONTA", "SEQUENCIAL_CONTA_CORRENTE", conta));
  t.FieldByName("NOME_CONTA_CORRENTE").SetValue(BuscaCampo("TALVO_FIN.CONTA_CORRENTE", "NOME", "SEQUENCIAL_CONTA_CORRENTE", conta));
  // Writing the number can raise the flag through the field's change event. It is lowered last,
  // because otherwise leaving the field would search again by number and might replace the account
  // just picked.
  PesquisarConta = false;
}

void TF_Titulo_Receber_Novo_Detalhe::CodigoKeyDown(ui::Component* sender, int& key, int) {
  if (key != Qt::Key_F3) return;  // F3 opens the field's lookup
  // Maps each field's component name to its button's name. The names must match those given in the
  // constructor, and a field missing here ignores the key. The three invoice fields lead to the
  // account lookup, as they share its handlers.
  static const std::map<std::string, std::string> botoes = {
      {"DBEdit2", "b_cliente"}, {"edtCedente", "btnCedente"}, {"DBEdit3", "b_empenho"}, {"DBEdit16", "b_representante"},
      {"DBEdit27", "b_banco"}, {"DBEdit30", "b_empresa"}, {"DBEdit12", "B_Especie"}, {"DBEdit8", "b_Especie_Cobranca"},
      {"DBEdit11", "b_Local"}, {"DBEdit14", "b_emitente"}, {"DBEdit15", "b_objeto_custo"}, {"DBEdit13", "b_indice"},
      {"DBEdit17", "b_conta_corrente"}, {"DBEdit21", "b_conta_corrente"}, {"DBEdit22", "b_conta_corrente"},
      {"DBEdit23", "b_conta_corrente"}};
  const auto it = botoes.find(sender->Name());
  if (it == botoes.end()) return;
  // The button is clicked only when enabled, so the keyboard respects the same locks as the mouse:
  // a customer fixed by the rules above cannot be changed through F3.
  if (auto* b = dynamic_cast<ui::SpeedButton*>(FindComponent(it->second)); b && b->Enabled()) b->Click();
}
