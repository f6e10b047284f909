/*
 * Shows the invoices of one load list and decides which commands the user may give on the current
 * one. MostraRomaneio sets the load list and leads to FormShow, which reads the settings, opens
 * the queries and fixes what depends on the whole list, such as columns, button visibility and the
 * duplicata query. AjustaBotoes then settles what depends on the current invoice, and runs again
 * on each scroll. Later assignments to a button override earlier ones in both methods, so their
 * order is part of the rules. The text routines pad fields by characters for printed output.
 */
#include "billing/U_Nota_Faturada.h"

#include <algorithm>
#include <cmath>

#include "billing/NotaFiscalRegras.h"
#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Nota_Saida.h"
#include "billing/U_Nota_Faturada_Volumes.h"
#include "billing/U_Receituarios.h"
#include "billing/RomaneioMarchant.h"
#include "foundation/BaseFormParts.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "foundation/U_TALVO_Texto.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Events.h"

TF_Nota_Faturada* F_Nota_Faturada = nullptr;

namespace {

constexpr uint32_t kCorCancelada = 0x808080;
constexpr uint32_t kCorDenegada = 0x1D9EA5;  // $A59E1D of the screen's palette (BGR) as RGB
constexpr uint32_t kCorImpressa = 0x000000;
constexpr uint32_t kCorGerada = 0x008000;

// Splits a 0xRRGGBB number into its channels: 0x1D9EA5 gives red 29, green 158, blue 165.
QColor Cor(uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// The empty test comes first because an empty list gives an empty status, which has no first
// character to compare.
bool ComecaCom(const std::string& s, char c) { return !s.empty() && s[0] == c; }

// Goes through QString so that accented UTF-8 letters are raised too; a byte-wise toupper would
// leave them as they are.
std::string EmMaiusculas(const std::string& s) { return QString::fromStdString(s).toUpper().toStdString(); }

}  // namespace

std::string TExtenso::Texto() const {
  return ValorPorExtenso(Valor, MoedaSingular, MoedaPlural, CentavoSingular, CentavoPlural);
}

// DataModule_Library must exist before this form is made, as the three update objects take its
// database in the initializer list. MontaTela comes before LigaComandos because it creates the
// buttons and menu items.
TF_Nota_Faturada::TF_Nota_Faturada(ui::Component* owner)
    : TF_EntryGrid2(owner, "F_Nota_Faturada"),
      Q_Atualiza_Nota(&DataModule_Library->Database1, TAtualizacaoNota::Tipo::Nota),
      Q_Atualiza_NotaC(&DataModule_Library->Database1, TAtualizacaoNota::Tipo::NotaC),
      Q_Atualiza_Titulo(&DataModule_Library->Database1, TAtualizacaoNota::Tipo::Titulo) {
  SetCaption("Notas Faturadas");
  SetClientSize(1010, 500);
  MontaDados();
  MontaTela();
  Regras = std::make_unique<TRegrasNotaFiscal>(*this);
  Regras->Instala();
  LigaComandos();
  OnCreate = ui::Handler(this, &TF_Nota_Faturada::FormCreate);
  OnShow = ui::Handler(this, &TF_Nota_Faturada::FormShow);
  OnDestroy = ui::Handler(this, &TF_Nota_Faturada::FormDestroy);
}

TF_Nota_Faturada::~TF_Nota_Faturada() {
  // Each global is cleared only if it points to this list or to a dialog this list owns; a dialog
  // with another owner outlives the list and keeps its pointer.
  if (F_Nota_Faturada == this) F_Nota_Faturada = nullptr;
  // The dialogs the list owns go with it.
  if (F_Faturamento_Nota_Saida && F_Faturamento_Nota_Saida->Owner() == this) F_Faturamento_Nota_Saida = nullptr;
  if (F_Nota_Faturada_Volumes && F_Nota_Faturada_Volumes->Owner() == this) F_Nota_Faturada_Volumes = nullptr;
  if (F_Receituarios && F_Receituarios->Owner() == this) F_Receituarios = nullptr;
}

void TF_Nota_Faturada::MontaTela() {
  // The inherited tool bar is not this screen's: its commands are the panel's buttons.
  Panel_ToolBar->SetVisible(false);
  for (ui::MenuItem* m : {Novo1, Altera1, Exclui1, N1, Filtro1, Imprime1, N2, Sair1, N3, Permisses1}) m->Visible = false;

  Panel1 = new ui::Panel(this, "Panel1", this);
  Panel1->SetAlign(ui::Align::Right);
  Panel1->SetWidth(126);
  struct Botao {
    // Address of the class's own button pointer, so the loop below can both create the button and
    // store it in its member.
    ui::SpeedButton** alvo;
    const char* nome;
    const char* titulo;
  };
  const Botao botoes[] = {{&b_Adiciona, "b_Adiciona", "&Adiciona"},
                          {&b_modifica, "b_modifica", "&Modifica"},
                          {&b_excluir, "b_excluir", "&Exclui"},
                          {&b_Cancelar, "b_Cancelar", "&Cancela"},
                          {&b_imprime_nota, "b_imprime_nota", "&Nota Fiscal"},
                          {&b_imprime_boleto, "b_imprime_boleto", "&Boleto"},
                          {&b_imprime_duplicata, "b_imprime_duplicata", "&Duplicata"},
                          {&b_Selecionar, "b_Selecionar", "Selecionar &Todos"},
                          {&B_Desfazer, "B_Desfazer", "&Desfazer"},
                          {&SpeedButton1, "SpeedButton1", "Liberar Notas"},
                          {&b_volumes, "b_volumes", "&Alterar Volumes"},
                          {&SpeedButton2, "SpeedButton2", "Alterar Obs"},
                          {&b_Exportacao_Frete, "b_Exportacao_Frete", "Gerar CTRC"},
                          {&b_ordem_entrega, "b_ordem_entrega", "&Ordem Entrega"},
                          {&b_receituario, "b_receituario", "&Receituário"}};
  // Buttons are 26 high and 29 apart: tops at 4, 33, 62 and so on, down to 410 for the fifteenth.
  // ArrumaBotoes uses the same start and step.
  int y = 4;
  for (const Botao& b : botoes) {
    auto* s = new ui::SpeedButton(this, b.nome, Panel1);
    s->SetCaption(b.titulo);
    s->SetBounds(5, y, 116, 26);
    // Every button starts with the "not available" handler, so one without a command of its own
    // still answers a click. Four get their real handler right after the loop.
    s->OnClick = ui::Handler(this, &TF_Nota_Faturada::NaoDisponivel);
    *b.alvo = s;
    y += 29;
  }
  b_Selecionar->OnClick = ui::Handler(this, &TF_Nota_Faturada::b_SelecionarClick);
  b_imprime_nota->OnClick = ui::Handler(this, &TF_Nota_Faturada::b_imprime_notaClick);
  b_imprime_duplicata->OnClick = ui::Handler(this, &TF_Nota_Faturada::b_imprime_duplicataClick);
  b_imprime_boleto->OnClick = ui::Handler(this, &TF_Nota_Faturada::b_imprime_boletoClick);

  Panel2 = new ui::Panel(this, "Panel2", this);
  Panel2->SetAlign(ui::Align::Bottom);
  Panel2->SetHeight(28);
  lblQuantidade = new ui::Label(this, "lblQuantidade", Panel2);
  lblQuantidade->SetBounds(8, 7, 140, 16);
  lblTotal = new ui::Label(this, "lblTotal", Panel2);
  lblTotal->SetBounds(150, 7, 190, 16);
  lblLegenda = new ui::Label(this, "lblLegenda", Panel2);
  lblLegenda->SetCaption("  Legenda:");
  lblLegenda->SetBounds(400, 7, 70, 16);
  lblLegenda->SetFontBold(true);
  const struct {
    ui::Label** alvo;
    const char* nome;
    const char* texto;
  } legenda[] = {{&lblGerada, "lblGerada", "Gerada"},
                 {&lblImpressa, "lblImpressa", "Impressa"},
                 {&lblCancelada, "lblCancelada", "Cancelada"},
                 {&lblDenegada, "lblDenegada", "Denegada"}};
  int x = 474;
  for (const auto& l : legenda) {
    auto* r = new ui::Label(this, l.nome, Panel2);
    r->SetCaption(l.texto);
    r->SetBounds(x, 7, 72, 16);
    r->SetFontBold(true);
    // The legend takes its colours from the function that paints the rows, so the two cannot drift
    // apart.
    r->SetFontColor(Cor(CorSituacao(l.texto)));
    *l.alvo = r;
    x += 76;
  }

  DBGrid1 = new ui::DBGrid(this, "DBGrid1", this);
  DBGrid1->SetAlign(ui::Align::Client);
  DBGrid1->SetMultiSelect(true);
  DBGrid1->SetReadOnly(true);
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {{"NOTA_SAIDA", "Nota", 60},
                 {"SERIE", "Série", 36},
                 {"DATA_EMISSAO", "Emissão", 72},
                 {"NUMERO_PEDIDO", "Pedido", 60},
                 {"RAZAO_SOCIAL", "Cliente", 225},
                 {"NOME_FANTAZIA", "Cliente", 0},
                 {"SELO_FISCAL_NUMERO", "Selo Fiscal", 0},
                 {"VALOR_TOTAL", "Valor Total", 86},
                 {"DESCRICAO_SITUACAO", "Situação", 70},
                 {"CODIGO_NATUREZA_OPERACAO", "CFOP", 44},
                 {"DESCRICAO_CATEGORIA", "Categoria", 120},
                 {"BOLETO", "Boleto", 44},
                 {"DUPLICATA", "Duplicata", 56},
                 {"RAZAO_SOCIAL_TRANSPORTADORA", "Transportadora", 160}};
  for (const auto& c : colunas) {
    auto* col = new ui::GridColumn(this, std::string("DBGrid1") + c.campo, DBGrid1, c.campo);
    col->SetCaption(c.titulo);
    col->SetWidth(c.largura);
    // Width 0 marks a column that starts hidden. NOME_FANTAZIA and RAZAO_SOCIAL share the title
    // "Cliente" because FormShow shows just one of them.
    col->SetVisible(c.largura > 0);
  }
  DBGrid1->SetDataSource(&DS_Nota_Fiscal);
  DBGrid1->OnCustomDrawCell = [this](ui::GridView* v, ui::CellDrawInfo& i) { DBGrid1DrawColumnCell(v, i); };
  Grid = DBGrid1;

  PopupMenu2 = new ui::PopupMenu(this, "PopupMenu2");
  Adiciona1 = AddMenuItem(*this, PopupMenu2, "Adiciona1", "&Adiciona", "Ins");
  Modifica1 = AddMenuItem(*this, PopupMenu2, "Modifica1", "&Modifica", "Enter");
  Exclui2 = AddMenuItem(*this, PopupMenu2, "Exclui2", "&Exclui", "Ctrl+Del");
  Cancela1 = AddMenuItem(*this, PopupMenu2, "Cancela1", "&Cancela", "Alt+C");
  NotaFiscal1 = AddMenuItem(*this, PopupMenu2, "NotaFiscal1", "&Nota Fiscal", "Alt+N");
  Boleto1 = AddMenuItem(*this, PopupMenu2, "Boleto1", "&Boleto", "Alt+B");
  Duplicata1 = AddMenuItem(*this, PopupMenu2, "Duplicata1", "&Duplicata", "Alt+D");
  SelecionarTodos1 = AddMenuItem(*this, PopupMenu2, "SelecionarTodos1", "Selecionar &Todos", "Alt+T");
  Legenda1 = AddMenuItem(*this, PopupMenu2, "Legenda1", "&Legenda", "Alt+L");
  // A menu item acts through its button, and only while that button may act.
  const std::pair<ui::MenuItem*, ui::SpeedButton*> pares[] = {
      {Adiciona1, b_Adiciona},      {Modifica1, b_modifica}, {Exclui2, b_excluir},
      {Cancela1, b_Cancelar},       {NotaFiscal1, b_imprime_nota}, {Boleto1, b_imprime_boleto},
      {Duplicata1, b_imprime_duplicata}};
  for (const auto& [item, botao] : pares) {
    // These three buttons are hidden by FormShow when billing is not manual. A hidden button can
    // still be enabled, so its menu item, which also has a shortcut key, has to test both.
    const bool exigeVisivel = botao == b_Adiciona || botao == b_modifica || botao == b_excluir;
    // The pointers are copied into the lambda because the table and the loop's bindings are gone
    // by the time the item is clicked.
    item->OnClick = [item = item, botao = botao, exigeVisivel](ui::Component*) {
      if (!botao->Enabled()) return;
      if (exigeVisivel && !botao->Visible()) return;
      if (item == nullptr) return;
      botao->Click();
    };
  }
  SelecionarTodos1->OnClick = [this](ui::Component*) { b_Selecionar->Click(); };
  SetPopupMenu(PopupMenu2);

  PrintDialog1 = new ui::PrintDialog(this, "PrintDialog1");
}

// The base handler runs first and MainTable is set after it, so the list's own query is the one
// that stays. The print query's text is kept as it stands at creation.
void TF_Nota_Faturada::FormCreate(ui::Component* sender) {
  TF_EntryGrid2::FormCreate(sender);
  MainTable = &Q_Nota_Fiscal;
  sql_impressao = Q_Imprime_Nota.SQL().Text();
}

void TF_Nota_Faturada::FormDestroy(ui::Component* sender) { TF_EntryGrid2::FormDestroy(sender); }

void TF_Nota_Faturada::NaoDisponivel(ui::Component* sender) {
  std::string caption;
  if (auto* b = dynamic_cast<ui::ButtonBase*>(sender)) caption = b->Caption();
  // Drops the accelerator marks, so "&Ordem Entrega" is reported as "Ordem Entrega". A sender that
  // is not a button gives an empty name.
  caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
  FuncaoNaoDisponivel(caption);
}

// Compares the description text, not the status code. Whatever is not one of the three names, an
// empty text included, gets the colour of a printed invoice.
uint32_t TF_Nota_Faturada::CorSituacao(const std::string& d) {
  if (d == "Cancelada") return kCorCancelada;
  if (d == "Denegada") return kCorDenegada;
  if (d == "Gerada") return kCorGerada;
  return kCorImpressa;
}

// --- text routines -------------------------------------------------------------------
// Widths count characters, not bytes: accented letters take one column.

namespace {

size_t Caracteres(const std::string& s) {
  // In UTF-8 the bytes after the first of a character have the top bits 10, so leaving them out
  // counts characters: "ção" has five bytes and counts as 3.
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

// Aligns to the right: "12" in width 5 gets three spaces in front. A text that already fills the
// width comes back whole; it is not cut, so a longer one shifts what follows on the line.
std::string TF_Nota_Faturada::RetRec(const std::string& texto, int tamanho) const {
  const size_t n = Caracteres(texto);
  return tamanho <= 0 || n >= static_cast<size_t>(tamanho) ? texto : std::string(tamanho - n, ' ') + texto;
}

// The same with zeros: "45" in width 6 becomes "000045", and a longer text is again not cut.
std::string TF_Nota_Faturada::RetZero(const std::string& texto, int tamanho) const {
  const size_t n = Caracteres(texto);
  return tamanho <= 0 || n >= static_cast<size_t>(tamanho) ? texto : std::string(tamanho - n, '0') + texto;
}

// Aligns to the left and, unlike the two above, also cuts, so the result has exactly tamanho
// characters: "São Paulo" in width 3 gives "São", and "Sé" in width 4 gets two spaces.
std::string TF_Nota_Faturada::RetSpace(const std::string& texto, int tamanho) const {
  if (tamanho <= 0) return {};
  std::string s;
  size_t n = 0;
  for (size_t i = 0; i < texto.size(); ++i) {
    const bool inicio = (texto[i] & 0xC0) != 0x80;
    // The stop is tested only at the first byte of a character, so the last one kept always has
    // all its bytes.
    if (inicio && n == static_cast<size_t>(tamanho)) break;
    if (inicio) ++n;
    s += texto[i];
  }
  return s + std::string(static_cast<size_t>(tamanho) - n, ' ');
}

// Writes as many line ends to F as num says, so num must be set before the call; zero or less
// writes nothing.
void TF_Nota_Faturada::pula_linha(ui::Component*) {
  for (int i = 0; i < num; ++i) F << "\r\n";
}

// --- the billing screen's side ----------------------------------------------------------

// The billing screen this list belongs to: the one that created it, else the library's.
TF_Faturamento* TF_Nota_Faturada::Faturamento() const {
  if (auto* dono = dynamic_cast<TF_Faturamento*>(Owner())) return dono;
  return F_Faturamento;
}

double TF_Nota_Faturada::RomaneioTela() const {
  // A number given through MostraRomaneio wins over the row the billing screen stands on. With
  // neither, the result is 0.
  if (romaneio_ > 0) return romaneio_;
  TF_Faturamento* fat = Faturamento();
  if (fat && fat->Q_Romaneio.Active() && !fat->Q_Romaneio.IsEmpty())
    return fat->Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
  return 0;
}

// The company of the load list shown: the billing screen's company list may
// stand on "<Todas>", the load list always has one.
double TF_Nota_Faturada::EmpresaTela() const {
  db::Query q(&DataModule_Library->Database1);
  q.SQL().SetText("SELECT /*PRG#4492*/ CODIGO_EMPRESA FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :romaneio");
  q.ParamByName("romaneio").SetAsFloat(RomaneioTela());
  q.Open();
  // Falls back to the current company when the load list is not found or has no company, as
  // happens with no load list chosen.
  if (!q.IsEmpty() && !q.Fields(0).IsNull()) return q.Fields(0).AsFloat();
  return static_cast<double>(EmpresaAtual());
}

bool TF_Nota_Faturada::DistribuidoTela() const {
  TF_Faturamento* fat = Faturamento();
  return fat && fat->distribuido;
}

void TF_Nota_Faturada::MostraRomaneio(double romaneio) {
  // Stored before showing, because FormShow gets its load list through RomaneioTela.
  romaneio_ = romaneio;
  if (Visible()) {
    // A window already on screen would not get a new show event, so the refresh is called
    // directly.
    FormShow(this);
    return;
  }
  Show();
}

// The current invoice's company decides, and the load list's company stands in while there is no
// invoice. Upper case matters: callers compare with "FRIG", "SOAP", "OUTR" and "AGRI".
std::string TF_Nota_Faturada::RamoAtual() {
  if (!Q_Nota_Fiscal.Active() || Q_Nota_Fiscal.IsEmpty()) return EmMaiusculas(RamoAtividadeEmpresa(EmpresaTela()));
  return EmMaiusculas(RamoAtividadeEmpresa(Q_Nota_Fiscal.FieldByName("CODIGO_EMPRESA").AsFloat()));
}

namespace {
bool FrigSoap(const std::string& ramo) { return ramo == "FRIG" || ramo == "SOAP"; }
}  // namespace

// Closes and opens the query at each call, so the caption follows both a change of load list and
// what has been done to it since.
std::string TF_Nota_Faturada::CaptionFreteCTRC() {
  Q_VerificaFreteCTRC.Close();
  Q_VerificaFreteCTRC.ParamByName("sequencial_romaneio").SetAsFloat(RomaneioTela());
  Q_VerificaFreteCTRC.Open();
  return Q_VerificaFreteCTRC.IsEmpty() ? "CTRC" : "Gerar CTRC";
}

// --- show ---------------------------------------------------------------------------------

void TF_Nota_Faturada::FormShow(ui::Component* sender) {
  const double romaneio = RomaneioTela();
  // Set before the base handler, so that an opening of the query there already reads this load
  // list.
  Q_Nota_Fiscal.ParamByName("romaneio").SetAsFloat(romaneio);
  TF_EntryGrid2::FormShow(sender);

  {
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(
        "SELECT /*PRG#4492*/ UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, TIPO_EMISSOR FROM TALVO_VEN.PARAMETROS"
        " WHERE CODIGO_EMPRESA = :empresa");
    // These electronic invoice settings come from EmpresaAtual, while Q_Parametros further down
    // uses the load list's company. The two can differ.
    q.ParamByName("empresa").SetAsFloat(static_cast<double>(EmpresaAtual()));
    q.Open();
    utiliza_nfe = static_cast<int>(q.FieldByName("UTILIZA_NFE").AsInteger());
    tipo_ambiente = static_cast<int>(q.FieldByName("IDENTIFICACAO_AMBIENTE_NFE").AsInteger());
    tipo_emissor = static_cast<int>(q.FieldByName("TIPO_EMISSOR").AsInteger());
  }
  novo_registro = 0;
  // The configuration is read at every show, so a changed setting takes effect the next time the
  // list is shown.
  controla_formulario = LeConfiguracao("controla_formulario").AsFloat();
  forma_faturamento = LeConfiguracao("forma_faturamento").AsString();
  faturamento_manual_ = LeConfiguracao("faturamento_manual").AsFloat();
  exportacao_frete_ = LeConfiguracao("exportacao_frete").AsFloat();

  SetCaption("Notas Faturadas  -  Romaneio: " + db::FormatFloat("0", romaneio));

  const double empresa = EmpresaTela();
  Q_Parametros.Close();
  Q_Parametros.ParamByName("codigo_empresa").SetAsFloat(empresa);
  Q_Parametros.Open();
  utiliza_selo_fiscal_ = static_cast<int>(Q_Parametros.FieldByName("utiliza_selo_fiscal").AsInteger());
  ui::GridColumn* selo = DBGrid1->ColumnByFieldName("SELO_FISCAL_NUMERO");
  selo->SetWidth(utiliza_selo_fiscal_ == 1 ? 70 : 0);
  selo->SetVisible(utiliza_selo_fiscal_ == 1);

  B_Desfazer->SetVisible(forma_faturamento == "P");
  const bool manual = faturamento_manual_ == 1;
  for (ui::SpeedButton* b : {b_Adiciona, b_modifica, b_excluir}) b->SetVisible(manual);
  for (ui::MenuItem* m : {Adiciona1, Modifica1, Exclui2}) m->Visible = manual;

  // Emptied before the queries run, so a failing query does not leave the figures of the previous
  // load list on screen.
  lblQuantidade->SetCaption("");
  lblTotal->SetCaption("");
  Ativa_Query(romaneio);
  Q_ItemPedidoLote.Close();
  Q_ItemPedidoLote.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
  Q_ItemPedidoLote.Open();
  lblQuantidade->SetCaption("Quantidade: " + Q_Nota_Fiscal.FieldByName("LINHA").AsString());
  lblTotal->SetCaption("Total: " + db::FormatFloat("###,###,##0.00", Q_Total.FieldByName("VALOR_TOTAL").AsFloat()));
  // Ativa_Query tries to keep the invoice that was current, but a show starts at the first one.
  Q_Nota_Fiscal.First();

  const std::string ramo = RamoAtual();
  b_volumes->SetVisible(ramo == "OUTR");
  if (ramo == "OUTR") b_volumes->SetWidth(116);

  SQL_Exportacao = Q_Exportacao_Frete_Ostreva.SQL().Text();
  SQL_Somas = Q_SomaPesoNotas.SQL().Text();

  Q_Romaneio.Close();
  Q_Romaneio.ParamByName("sequencial_romaneio").SetAsFloat(romaneio);
  Q_Romaneio.Open();
  // Either condition is enough: the setting is 1, or Q_Romaneio finds a row for this load list.
  if (exportacao_frete_ == 1 || !Q_Romaneio.IsEmpty()) {
    b_Exportacao_Frete->SetVisible(true);
    b_Exportacao_Frete->SetWidth(116);
    b_Exportacao_Frete->SetCaption(CaptionFreteCTRC());
  } else {
    b_Exportacao_Frete->SetVisible(false);
  }

  Q_VerificaMarchant.Close();
  Q_VerificaMarchant.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
  Q_VerificaMarchant.Open();
  Q_VerificaDistribuicao.Close();
  Q_VerificaDistribuicao.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
  Q_VerificaDistribuicao.Open();

  // Remembered here and applied at the very end, because AjustaBotoes sets b_excluir by its own
  // rules in between.
  bool excluiDistribuida = false;
  ui::GridColumn* razao = DBGrid1->ColumnByFieldName("RAZAO_SOCIAL");
  ui::GridColumn* fantasia = DBGrid1->ColumnByFieldName("NOME_FANTAZIA");
  // The company's line of business splits the screen: outside FRIG and SOAP the legal name is
  // shown and there is one duplicata query; inside them the trade name is shown and the query
  // depends on the load list.
  if (!FrigSoap(ramo)) {
    razao->SetWidth(225);
    razao->SetVisible(true);
    fantasia->SetVisible(false);
    SpeedButton1->SetVisible(false);
    sql_impressao_duplicata = Q_Impressao_Duplicata.SQL().Text();
  } else {
    if (DistribuidoTela()) b_Adiciona->SetEnabled(false);
    razao->SetVisible(false);
    fantasia->SetWidth(utiliza_selo_fiscal_ == 1 ? 192 : 225);
    fantasia->SetVisible(true);
    // Hidden if any form control other than 1 is set, or if all three invoice settings are 1. With
    // form control 1 and settings 1, 1 and 2 the button shows.
    SpeedButton1->SetVisible(controla_formulario == 1 && !(utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1));
    const bool marchant = RomaneioComMarchant(DataModule_Library->Database1, romaneio);
    if (!marchant) {
      sql_impressao_duplicata = Q_Impressao_Duplicata_MetodoC.SQL().Text();
      // Asked again with the load list number stored in the current invoice. A count above 0
      // replaces the query chosen just above with the one from Q_DuplicataSemTitulo.
      if (!Q_Nota_Fiscal.IsEmpty()) {
        Q_VerificaMarchant.Close();
        Q_VerificaMarchant.ParamByName("SEQUENCIAL_ROMANEIO")
            .SetAsFloat(Q_Nota_Fiscal.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat());
        Q_VerificaMarchant.Open();
        if (Q_VerificaMarchant.Fields(0).AsInteger() > 0) sql_impressao_duplicata = Q_DuplicataSemTitulo.SQL().Text();
      }
    } else {
      sql_impressao_duplicata = Q_Duplicata_Marchant.SQL().Text();
      Q_Distribuido.Close();
      Q_Distribuido.ParamByName("sequencial_romaneio").SetAsFloat(romaneio);
      Q_Distribuido.Open();
      // With a count of 0 the current invoice's ALTERAR_NOTA_SAIDA governs adding and removing.
      // Otherwise removal opens only while the manual generator window exists.
      if (Q_Distribuido.Fields(0).AsInteger() == 0) {
        const bool pode = Q_Nota_Fiscal.FieldByName("ALTERAR_NOTA_SAIDA").AsInteger() == 1;
        b_Adiciona->SetEnabled(pode);
        b_excluir->SetEnabled(pode);
      } else if (F_Gera_Nota_Saida) {
        // The manual generator is open on this load list: its invoices may go.
        excluiDistribuida = true;
      }
    }
  }

  CalculaPeso();
  {
    db::Query q(&DataModule_Library->Database1);
    // MAX without grouping returns one row even if no employee matches the database user, and NVL
    // turns its null into 0, so an unknown user may not cancel. This must run before AjustaBotoes,
    // which reads Permite_Cancelar.
    q.SQL().SetText(
        "SELECT /*PRG#4492*/ NVL(MAX(CANCELAR_PEDIDO), 0) CANCELAR_PEDIDO FROM TALVO_RH.FUNCIONARIO"
        " WHERE USERNAME = TRIM(USER)");
    q.Open();
    Permite_Cancelar = q.Fields(0).AsInteger() == 1;
  }
  // The per-row rules (AfterScroll) settle the rest for the current invoice.
  AjustaBotoes();
  if (excluiDistribuida) b_excluir->SetEnabled(true);
}

// --- the list ------------------------------------------------------------------------------

void TF_Nota_Faturada::Ativa_Query(double Sequencial_Romaneio) {
  // The key is saved before closing, since the reopened query has lost its position. If that
  // invoice is no longer in the list, the first one becomes current.
  db::Value atual;
  if (Q_Nota_Fiscal.Active() && !Q_Nota_Fiscal.IsEmpty())
    atual = db::Value(Q_Nota_Fiscal.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat());
  Q_Nota_Fiscal.Close();
  Q_Nota_Fiscal.ParamByName("romaneio").SetAsFloat(Sequencial_Romaneio);
  Q_Nota_Fiscal.Open();
  if (!atual.IsNull() && !Q_Nota_Fiscal.Locate("SEQUENCIAL_NOTA_SAIDA", atual)) Q_Nota_Fiscal.First();
  // Reopened with the same number as the list, so the total always belongs to the invoices shown.
  Q_Total.Close();
  Q_Total.ParamByName("romaneio").SetAsFloat(Sequencial_Romaneio);
  Q_Total.Open();
}

void TF_Nota_Faturada::CalculaPeso() {
  Q_Peso_Romaneio.Close();
  Q_Peso_Romaneio.ParamByName("sequencial_romaneio").SetAsFloat(RomaneioTela());
  Q_Peso_Romaneio.Open();
}

void TF_Nota_Faturada::Q_Nota_FiscalAfterOpen(db::DataSet& ds) {
  // Only the invoice's own columns are written: the looked-up ones of a new row stay empty.
  for (int i = 0; i < ds.FieldCount(); ++i) {
    db::Field& f = ds.Fields(i);
    // The origin is searched for the table name anywhere, so a schema in front of it does not
    // matter. Fields that do not match may stay empty when a row is posted.
    if (f.Origin.find("NOTA_SAIDA.") == std::string::npos) f.Required = false;
  }
  for (const char* c : {"VALOR_TOTAL", "FRETE", "QUANTIDADE_VOLUMES", "PESO_BRUTO", "PESO_LIQUIDO", "TOTAL_PRODUTOS"})
    if (db::Field* f = ds.FindField(c)) f->DisplayFormat = ",0.00";
}

// AjustaBotoes may open queries of its own, so every move to another row can cost trips to the
// database.
void TF_Nota_Faturada::Q_Nota_FiscalAfterScroll(db::DataSet&) { AjustaBotoes(); }

// Works from two views of the status: the code (situacao) for single rules and the description for
// the main branches. Visibility set in FormShow still applies, as enabling a hidden button does
// not show it.
void TF_Nota_Faturada::AjustaBotoes() {
  if (!Q_Nota_Fiscal.Active()) return;
  const bool vazio = Q_Nota_Fiscal.IsEmpty();
  const std::string situacao = Q_Nota_Fiscal.FieldByName("SITUACAO").AsString();
  const std::string descricao = Q_Nota_Fiscal.FieldByName("DESCRICAO_SITUACAO").AsString();
  const bool podeAlterar = Q_Nota_Fiscal.FieldByName("ALTERAR_NOTA_SAIDA").AsInteger() == 1;
  const std::string ramo = RamoAtual();

  SpeedButton2->SetEnabled(situacao == "G");
  // The grid takes input only for the seal number, and not once the status is I. Both branches set
  // the flag because the previous row may have left it the other way. The mask asks for seven
  // digits, a space and one more digit.
  if (utiliza_selo_fiscal_ == 1 && situacao != "I") {
    DBGrid1->SetReadOnly(false);
    if (db::Field* f = Q_Nota_Fiscal.FindField("SELO_FISCAL_NUMERO")) f->EditMask = "0000000 0";
  } else {
    DBGrid1->SetReadOnly(true);
  }
  // Only the invoice with the highest number can be undone: with MAIOR_NOTA 120, row 120 enables
  // the button and row 119 does not.
  B_Desfazer->SetEnabled(situacao != "I" && !vazio &&
                         Q_Nota_Fiscal.FieldByName("NOTA_SAIDA").AsFloat() ==
                             Q_Nota_Fiscal.FieldByName("MAIOR_NOTA").AsFloat());
  if (b_Exportacao_Frete->Visible()) {
    b_Exportacao_Frete->SetCaption(CaptionFreteCTRC());
    b_Exportacao_Frete->SetEnabled(!ComecaCom(situacao, 'C') && !ComecaCom(situacao, 'R'));
  }
  // A starting value only. A distributed load list of FRIG or SOAP turns it off below, and a
  // generated invoice that may be altered can turn it on again when Q_Distribuido counts 0.
  b_Adiciona->SetEnabled(podeAlterar);
  if (FrigSoap(ramo)) {
    SpeedButton1->SetEnabled(situacao == "I");
    if (DistribuidoTela()) b_Adiciona->SetEnabled(false);
  }
  if (descricao == "Cancelada" || descricao == "Denegada") {
    for (ui::SpeedButton* b : {b_Cancelar, b_modifica, b_excluir, b_imprime_nota}) b->SetEnabled(false);
    NotaFiscal1->Enabled = false;
  } else if (descricao == "Impressa") {
    b_modifica->SetEnabled(false);
    b_excluir->SetEnabled(false);
    // Of the three branches, only a printed invoice can be cancelled, and then only by a user with
    // the permission read in FormShow.
    b_Cancelar->SetEnabled(Permite_Cancelar);
    NotaFiscal1->Enabled = true;
    // Numbered forms are not printed twice until released.
    b_imprime_nota->SetEnabled(controla_formulario == 0);
  } else if (descricao == "Gerada") {
    b_imprime_nota->SetEnabled(true);
    NotaFiscal1->Enabled = true;
    b_Cancelar->SetEnabled(false);
    if (podeAlterar) {
      b_modifica->SetEnabled(true);
      Q_VerificaBExcluir.Close();
      Q_VerificaBExcluir.ParamByName("sequencial_pedido").SetAsFloat(Q_Nota_Fiscal.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
      Q_VerificaBExcluir.Open();
      // Removal needs a count of 0 for the invoice's order, on top of the permission to alter.
      b_excluir->SetEnabled(Q_VerificaBExcluir.Fields(0).AsInteger() == 0);
      // FormShow opens Q_Distribuido only in its marchant branch, so the query may be closed here
      // and must be tested before its field is read.
      if (Q_Distribuido.Active() && Q_Distribuido.Fields(0).AsInteger() == 0) b_Adiciona->SetEnabled(true);
    } else {
      b_modifica->SetEnabled(false);
      b_excluir->SetEnabled(false);
    }
  }
  // For FRIG and SOAP the button is left alone, since DUPLICATA does not decide there.
  if (!FrigSoap(ramo)) b_imprime_duplicata->SetEnabled(Q_Nota_Fiscal.FieldByName("DUPLICATA").AsString() == "Sim");
  // An empty list has no description and enters none of the branches above, so printing is turned
  // off here.
  if (vazio) b_imprime_nota->SetEnabled(false);

  const bool agri = ramo == "AGRI";
  b_ordem_entrega->SetVisible(agri);
  const bool receituario = agri && situacao == "I" && Q_Nota_Fiscal.FieldByName("OPERACAO_PEDIDO").AsString() != "R" &&
                           !ComecaCom(situacao, 'C') && !ComecaCom(situacao, 'R');
  b_receituario->SetVisible(receituario);
  // Comes last because the lines above, and FormShow before them, change which buttons are
  // visible.
  ArrumaBotoes();
}

// The visible commands one under the other, without the gaps of the hidden ones.
void TF_Nota_Faturada::ArrumaBotoes() {
  int y = 4;
  for (ui::SpeedButton* b : {b_Adiciona, b_modifica, b_excluir, b_Cancelar, b_imprime_nota, b_imprime_boleto,
                             b_imprime_duplicata, b_Selecionar, B_Desfazer, SpeedButton1, b_volumes, SpeedButton2,
                             b_Exportacao_Frete, b_ordem_entrega, b_receituario}) {
    // A hidden button uses no space: with the first three hidden, b_Cancelar moves up to 4 and
    // b_imprime_nota to 33.
    if (!b->Visible()) continue;
    b->SetTop(y);
    y += 29;
  }
}

void TF_Nota_Faturada::DBGrid1DrawColumnCell(ui::GridView*, ui::CellDrawInfo& info) {
  // Selected rows are drawn in white whatever their status, so the status colour does not clash
  // with the selection.
  if (info.Selected) {
    info.FontColor = Qt::white;
    return;
  }
  // Read from the record being painted, not from Q_Nota_Fiscal, whose current row is just one of
  // those on screen.
  const db::Value d = info.Record.Value("DESCRICAO_SITUACAO");
  info.FontColor = Cor(CorSituacao(d.AsString()));
}

void TF_Nota_Faturada::b_SelecionarClick(ui::Component*) {
  if (!Q_Nota_Fiscal.Active()) return;
  Q_Nota_Fiscal.DisableControls();
  // Selection works on the query's current row, so the loop has to visit every invoice. Controls
  // are disabled meanwhile to keep the grid from following each step, and the list ends on the
  // first invoice.
  for (Q_Nota_Fiscal.First(); !Q_Nota_Fiscal.Eof(); Q_Nota_Fiscal.Next()) DBGrid1->SetCurrentRowSelected(true);
  Q_Nota_Fiscal.First();
  Q_Nota_Fiscal.EnableControls();
}

