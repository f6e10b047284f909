/*
 * Builds the screen on which a clerk checks an imported fiscal XML document and turns it into an
 * incoming invoice. One class serves several layouts: policy flags read from the model decide
 * which controls the constructor creates, and the Liga methods then attach behaviour to them.
 * FormShow runs the model's load for the chosen generation, MostraModelo copies model state into
 * the controls, and LeControles copies typed values back. A separate opening object passes the
 * caller's company, key and supplier data to the model before a document is loaded or the window
 * is shown.
 */
#include "purchases/U_ImportacaoXmlTela.h"

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"

#include <QColor>
#include <set>

namespace compras {

namespace {

// One row of a grid's column table. The campo text serves both as the bound field name and as the
// tail of the column's component name.
struct Coluna {
  const char* campo;
  const char* titulo;
  int largura;
  bool editavel;
  int pesquisa;  // lookup kind of the column's button, -1 without one
};

// The component name is the prefix followed by the field, so prefix "cxGrid2" and field "Valor"
// give "cxGrid2Valor". A field listed twice under one prefix would produce the same name twice.
ui::GridColumn* NovaColuna(ui::Component* dono, ui::GridView* grade, const std::string& prefixo, const Coluna& k) {
  auto* c = new ui::GridColumn(dono, prefixo + k.campo, grade, k.campo);
  c->SetCaption(k.titulo);
  c->SetWidth(k.largura);
  c->SetReadOnly(!k.editavel);
  return c;
}

// Makes a grid that fills whatever its parent leaves free, using the grid's own name as column
// prefix. There are two levels of editing: editavel opens the grid as a whole, while a column
// whose own flag is false stays read-only inside it, as RazaoSocial does in the titles grid.
ui::GridTableView* NovaGrade(ui::Component* dono, const std::string& nome, QWidget* pai, db::DataSource* ds,
                             std::initializer_list<Coluna> colunas, bool editavel) {
  auto* g = new ui::GridTableView(dono, nome, pai);
  g->SetAlign(ui::Align::Client);
  for (const Coluna& k : colunas) NovaColuna(dono, g, nome, k);
  g->SetDataSource(ds);
  g->SetEditable(editavel);
  return g;
}

// The height is fixed at 16, and callers widen the default of 110 for longer texts. Labels created
// with an empty text are placeholders that get their caption later.
ui::Label* Titulo(ui::Component* dono, const std::string& nome, QWidget* pai, const std::string& texto, int x, int y,
                  int w = 110) {
  return new ui::Label(dono, nome, pai, texto, QRect(x, y, w, 16));
}

// Sets only look and place. The click handler has to be assigned by the caller or by one of the
// Liga methods.
ui::SpeedButton* Botao(ui::Component* dono, const std::string& nome, QWidget* pai, const std::string& texto, int x,
                       int y, int w = 96) {
  auto* b = new ui::SpeedButton(dono, nome, pai);
  b->SetCaption(texto);
  b->SetBounds(x, y, w, 24);
  return b;
}

}  // namespace

// The model is built in the initializer list, so its policy can be read from the first statement
// on. The Cria methods must run before the Liga methods, which need existing controls to attach
// to. A control that belongs to another layout is not created, so shared code has to test such
// pointers before using them.
TelaImportacaoXml::TelaImportacaoXml(ui::Component* owner, ImportacaoXml::Geracao geracao, std::string_view nome)
    : TF_DetailGrid5(owner, nome), modelo(geracao, DataModule_Library->Database1) {
  SetCaption(modelo.Politica().caption);
  SetMaximized(true);
  SetBorderStyle(ui::BorderStyle::Sizeable);
  SetClientSize(1280, 780);
  const bool legado = modelo.Politica().legado;
  // B_Grava and B_Novo are not created here: the screen takes over the base form's buttons and
  // gives them new captions.
  B_Grava->SetCaption(legado ? "&Grava" : "&Importar");
  B_Novo->SetCaption("&Imprimir Divergencias");
  // Hidden from the start, since there are no divergences to print before a document has been
  // processed.
  B_Novo->SetVisible(false);
  if (Novo1) Novo1->Visible = false;
  CriaCabecalho();
  // The legacy screen's items sit under the titles, on a page control of the species' height.
  if (legado) {
    // The two layouts swap roles. Here the item pages dock at the bottom and pnlVencimentos fills
    // the rest; in the other branch the panel docks at the bottom and the item grid fills the
    // space above it.
    CriaGradeItensV1();
    CriaParteInferior();
  } else {
    CriaParteInferior();
    CriaGradeItens();
  }
  // Has fixed bounds and no alignment, so it floats over the docked areas instead of pushing them
  // aside. At the initial client width of 1280 it is centred: (1280 - 320) / 2 = 480.
  pnlGerandoNota = new ui::Panel(this, "pnlGerandoNota", this);
  pnlGerandoNota->SetCaption("Aguarde, criando nota!");
  pnlGerandoNota->SetBounds(480, 320, 320, 60);
  pnlGerandoNota->SetVisible(false);
  B_Grava->OnClick = ui::Handler(this, &TelaImportacaoXml::B_GravaClick);
  OnShow = ui::Handler(this, &TelaImportacaoXml::FormShow);
  LigaGrade();
  LigaSituacoes();
  LigaMaterial();
  LigaCategoria();
  // The legacy screen keeps its rules button hidden, so there is nothing to wire for it.
  if (!legado) LigaRegras();
  LigaOrdens();
  LigaTitulos();
  LigaDistribuicao();
  LigaVinculos();
  LigaComandos();
  LigaGravacao();
  LigaFechamento();
  // Brings the controls in line with the model's starting state before anything is loaded. It uses
  // most controls without a null test, so it has to come after all the Cria calls.
  MostraModelo();
}

// Lays out the header with absolute positions. The left part is common to all layouts, and the
// policy then picks what stands on the right. L_Documento, L_Remetente, L_Valor and lblCategoria
// start empty and are filled from the model.
void TelaImportacaoXml::CriaCabecalho() {
  const bool v3 = modelo.Politica().gruposDireita;
  Panel_Dados = new ui::Panel(this, "Panel_Dados", this);
  Panel_Dados->SetAlign(ui::Align::Top);
  // The lowest row of labels starts at 114 and is 16 high, ending at 130. Another row below it
  // needs a taller panel.
  Panel_Dados->SetHeight(140);
  QWidget* p = Panel_Dados->Widget();
  Titulo(this, "lblNotaEntrada", p, "Nota Entrada", 8, 8);
  L_Documento = Titulo(this, "L_Documento", p, "", 120, 8, 240);
  Titulo(this, "lblRemetente", p, "Remetente", 8, 28);
  L_Remetente = Titulo(this, "L_Remetente", p, "", 120, 28, 420);
  Titulo(this, "lblValor", p, "Valor", 8, 48);
  L_Valor = Titulo(this, "L_Valor", p, "", 120, 48, 240);

  Titulo(this, "lblDataEmissao", p, "Data Emissão", 8, 72);
  edt_DataEmi = new ui::DateEdit(this, "edt_DataEmi", p);
  edt_DataEmi->SetBounds(8, 88, 100, 22);
  Titulo(this, "lblDataEntrada", p, "Data Entrada", 116, 72);
  edt_Data = new ui::DateEdit(this, "edt_Data", p);
  edt_Data->SetBounds(116, 88, 100, 22);
  Titulo(this, "lblCategoriaEntrada", p, "Categoria de Entrada", 224, 72, 160);
  edt_CategoriaEntrada = new ui::NumberEdit(this, "edt_CategoriaEntrada", p);
  edt_CategoriaEntrada->SetDecimalPlaces(0);
  // A code, shown without thousands points (the legacy screen right aligned).
  edt_CategoriaEntrada->SetThousands(false);
  if (modelo.Politica().legado) edt_CategoriaEntrada->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edt_CategoriaEntrada->SetBounds(224, 88, 70, 22);
  b_Pesquisa = Botao(this, "b_Pesquisa", p, "...", 296, 87, 26);
  lblCategoria = Titulo(this, "lblCategoria", p, "", 328, 91, 300);
  lbPreenchimento =
      Titulo(this, "lbPreenchimento", p, "* Preencher a Data de Entrada e Categoria para os ítens serem exibidos", 8,
             114, 460);
  lbPreenchimento->SetVisible(false);
  // Starts at 476 because lbPreenchimento, on the same row, covers 8 to 468. Widening that label
  // would make the two overlap.
  lblAgruparQtde = Titulo(this, "lblAgruparQtde", p, "*Agrupar Qtde: Não somar a quantidade ao fazer a importação",
                          476, 114, 400);
  lblAgruparQtde->SetVisible(!modelo.Politica().legado);
  btnPreview = new ui::Button(this, "btnPreview", p);
  btnPreview->SetCaption("&DANFE");
  btnPreview->SetBounds(380, 8, 90, 26);

  // The branches exclude each other: a screen has either the docked groups or the order memo with
  // its two buttons. MostraModelo and LeControles tell the cases apart by testing the pointers.
  if (v3) {
    CriaGruposDireita();
  } else {
    lblOrdemCompra = Titulo(this, "lblOrdemCompra", p, "Ordem Compra", 660, 8);
    Memo_OrdemCompra = new ui::Memo(this, "Memo_OrdemCompra", p);
    Memo_OrdemCompra->SetBounds(660, 24, 160, 84);
    B_OrdemCompra = new ui::Button(this, "B_OrdemCompra", p);
    B_OrdemCompra->SetCaption("Ordem Compra");
    B_OrdemCompra->SetBounds(828, 24, 110, 26);
    B_LimpaOC = new ui::Button(this, "B_LimpaOC", p);
    B_LimpaOC->SetCaption("Limpa OC");
    B_LimpaOC->SetBounds(828, 56, 110, 26);
  }
}

// Creates four groups, all hidden, each 280 wide and docked to the left. The panel's width of 560
// holds two of them side by side at full width, and a hidden group leaves its place to the next.
void TelaImportacaoXml::CriaGruposDireita() {
  pnTopoDireito = new ui::Panel(this, "pnTopoDireito", Panel_Dados->Widget());
  pnTopoDireito->SetAlign(ui::Align::Right);
  pnTopoDireito->SetWidth(560);
  pnTopoDireito->SetVisible(false);  // shown with the first of its groups
  QWidget* p = pnTopoDireito->Widget();

  gbBoletimOcorrencia = new ui::GroupBox(this, "gbBoletimOcorrencia", p);
  gbBoletimOcorrencia->SetCaption("Boletim Ocorrência");
  gbBoletimOcorrencia->SetAlign(ui::Align::Left);
  gbBoletimOcorrencia->SetWidth(280);
  cxGridBO = NovaGrade(this, "cxGridBO", gbBoletimOcorrencia->Widget(), &DS_RxMemoryBO,
                       {{"ID_BOLETIM_OCORRENCIA_DEV", "B.O.", 50, false, -1},
                        {"DATA", "Data", 70, false, -1},
                        {"SEQUENCIAL_PEDIDO", "Pedido", 50, false, -1},
                        {"NF", "N.F.", 50, false, -1},
                        {"TIPO_DEVOLUCAO", "Tipo Devolução", 70, false, -1}},
                       false);
  // Sits inside the occurrence group, docked at its bottom with a height of 44, so it shows and
  // hides together with that group and the grid keeps the space above.
  GRB_RegraFinanceira = new ui::GroupBox(this, "GRB_RegraFinanceira", gbBoletimOcorrencia->Widget());
  GRB_RegraFinanceira->SetCaption("Regra Financeira");
  GRB_RegraFinanceira->SetAlign(ui::Align::Bottom);
  GRB_RegraFinanceira->SetHeight(44);
  cxDB_RegraFinanceira = new ui::RadioGroup(this, "cxDB_RegraFinanceira", GRB_RegraFinanceira->Widget());
  cxDB_RegraFinanceira->SetItems({"Reembolso", "Compensação"});
  cxDB_RegraFinanceira->SetColumns(2);
  cxDB_RegraFinanceira->SetAlign(ui::Align::Client);
  gbBoletimOcorrencia->SetVisible(false);

  gbOrdemCompra = new ui::GroupBox(this, "gbOrdemCompra", p);
  gbOrdemCompra->SetCaption("Ordem Compra");
  gbOrdemCompra->SetAlign(ui::Align::Left);
  gbOrdemCompra->SetWidth(280);
  cxGridOrdemCompra = NovaGrade(this, "cxGridOrdemCompra", gbOrdemCompra->Widget(), &DS_RxMemoryOrdemCompra,
                                {{"ANO_ORDEM_COMPRA", "Ano", 44, false, -1},
                                 {"NUMERO_ORDEM_COMPRA", "Número", 70, false, -1},
                                 {"CODIGO_EMPENHO", "Conta Contábil", 80, false, -1},
                                 {"PRAZO_PAGAMENTO", "Prazo Pagamento", 90, false, -1}},
                                false);
  gbOrdemCompra->SetVisible(false);

  gbOrdemCompraAnimais = new ui::GroupBox(this, "gbOrdemCompraAnimais", p);
  gbOrdemCompraAnimais->SetCaption("Ordem Compra Animais");
  gbOrdemCompraAnimais->SetAlign(ui::Align::Left);
  gbOrdemCompraAnimais->SetWidth(280);
  cxGridOcAnimais = NovaGrade(this, "cxGridOcAnimais", gbOrdemCompraAnimais->Widget(), &DS_RxMemoryOcAnimais,
                              {{"ID_ORDEM_COMPRA_GADO", "Número", 60, false, -1},
                               {"PECUARISTA", "Pecuarista", 90, false, -1},
                               {"PROPRIEDADE", "Propriedade", 70, false, -1},
                               {"VALOR_TOTAL", "Valor Total", 70, false, -1}},
                              false);
  gbOrdemCompraAnimais->SetVisible(false);

  // Contract, instalment and due date are entry fields here, while txtContrato and txtValor are
  // plain labels that the clerk cannot type into.
  gbContratoDespesas = new ui::GroupBox(this, "gbContratoDespesas", p);
  gbContratoDespesas->SetCaption("Contrato Despesas");
  gbContratoDespesas->SetAlign(ui::Align::Left);
  gbContratoDespesas->SetWidth(280);
  QWidget* c = gbContratoDespesas->Widget();
  Titulo(this, "lblContrato", c, "Contrato", 8, 20, 60);
  edtContrato = new ui::Edit(this, "edtContrato", c);
  edtContrato->SetBounds(70, 18, 70, 22);
  txtContrato = Titulo(this, "txtContrato", c, "", 146, 20, 130);
  Titulo(this, "lblParcela", c, "Parcela", 8, 48, 60);
  edtParcela = new ui::Edit(this, "edtParcela", c);
  edtParcela->SetBounds(70, 46, 70, 22);
  Titulo(this, "lblValorContrato", c, "Valor", 8, 76, 60);
  txtValor = Titulo(this, "txtValor", c, "", 70, 76, 100);
  Titulo(this, "lblVencimento", c, "Vencimento", 8, 104, 70);
  edtDataVencimento = new ui::DateEdit(this, "edtDataVencimento", c);
  edtDataVencimento->SetBounds(80, 102, 100, 22);
  gbContratoDespesas->SetVisible(false);
}

// Builds the banded item grid of the newer screens from one table. The flag icmsStRetido adds a
// whole band and also some single columns in other bands, so band numbers and column list have to
// be kept in step.
void TelaImportacaoXml::CriaGradeItens() {
  const ImportacaoXml::PoliticaGeracao& pol = modelo.Politica();
  auto* g = new ui::GridBandedTableView(this, "cxGrid1DBBandedTableView1", this);
  cxGrid1DBBandedTableView1 = g;
  g->SetAlign(ui::Align::Client);
  // A column refers to its band by position in this list, so the order matters. Inserting a band
  // shifts the number of every band after it.
  std::vector<ui::GridBand> bandas{{"Itens"}, {"Material"}, {"CFOP"}, {"ICMS"}};
  if (pol.icmsStRetido) bandas.push_back({"ICMS ST"});
  bandas.push_back({"IPI"});
  bandas.push_back({"PIS/COFINS"});
  g->SetBands(bandas);
  // With the ICMS ST band present the order is Itens 0, Material 1, CFOP 2, ICMS 3, ICMS ST 4, IPI
  // 5, PIS/COFINS 6. Without it IPI moves to 4 and PIS/COFINS, addressed as ipi + 1, to 5.
  const int ipi = pol.icmsStRetido ? 5 : 4;
  const struct Item {
    Coluna c;
    int banda;
    bool so4;  // NF-e 4.00 screen only
  } colunas[] = {
      {{"ProdutoDe", "Código", 70, false, -1}, 0, false},
      {{"ProdutoDescricao", "Descrição", 180, false, -1}, 0, false},
      {{"ProdutoQtde", "Qtde", 64, false, -1}, 0, false},
      {{"UnidadeMedida", "Und", 36, true, -1}, 0, false},
      {{"ProdutoUnitario", "Unitário", 70, false, -1}, 0, false},
      {{"ProdutoValor", "Valor Bruto", 80, false, -1}, 0, false},
      {{"ProdutoValorLiquido", "Valor Líquido", 84, false, -1}, 0, false},
      {{"ProdutoPara", "Código", 64, true, -1}, 1, false},
      {{"DescricaoProdutoPara", "Descrição", 160, false, -1}, 1, false},
      {{"NotaRemessa", "Nota Remessa", 70, true, -1}, 1, true},
      {{"UnidadeMaterial", "Und", 40, true, -1}, 1, false},
      {{"QtdeCxPc", "Qtde Cx/Pç", 60, true, -1}, 1, true},
      {{"QuantidadeCompra", "Qtde Compra", 70, false, -1}, 1, false},
      {{"FatorConversao", "Fator", 50, true, -1}, 1, false},
      {{"UnidadeEstoque", "Und Estoque", 60, false, -1}, 1, false},
      {{"QuantidadeConvertida", "Qtde Estoque", 70, false, -1}, 1, false},
      {{"AplicacaoDireta", "Ap.D", 36, false, -1}, 1, false},
      {{"CodigoAlmoxarifado", "Almox", 50, true, -1}, 1, false},
      {{"AgruparMaterial", "Agrupar Qtde*", 76, true, -1}, 1, false},
      {{"CfopDe", "DE", 44, false, -1}, 2, false},
      {{"CfopPara", "PARA", 48, true, -1}, 2, false},
      {{"IcmsDe", "DE", 40, false, -1}, 3, false},
      {{"IcmsPara", "PARA", 44, true, -1}, 3, false},
      {{"AliquotaIcms", "Alíq.", 44, true, -1}, 3, false},
      {{"ReducaoIcms", "% Redução", 60, true, -1}, 3, true},
      {{"FORMATO_ICMS_ST_RETIDO", "Formato", 120, true, -1}, 4, true},
      {{"BASE_CALCULO_ICMS_ST_RETIDO", "Base Cálculo", 74, true, -1}, 4, true},
      {{"ALIQUOTA_ICMS_ST_RETIDO", "Alíq.", 44, true, -1}, 4, true},
      {{"ALIQUOTA_RED_ICMS_ST_RETIDO", "Alíq Red.", 56, true, -1}, 4, true},
      {{"VALOR_ICMS_ST_RETIDO", "Valor", 60, true, -1}, 4, true},
      {{"IpiDe", "DE", 36, false, -1}, ipi, false},
      {{"IpiPara", "PARA", 44, true, -1}, ipi, false},
      {{"AliquotaIPI", "Alíq.", 44, true, -1}, ipi, false},
      {{"CofinsDe", "DE", 36, false, -1}, ipi + 1, false},
      {{"CofinsPara", "PARA", 44, true, -1}, ipi + 1, false},
      {{"AliquotaPis", "Alíq.PIS", 56, true, -1}, ipi + 1, false},
      {{"AliquotaCofins", "Alíq.COF", 56, true, -1}, ipi + 1, false},
  };
  // Remembered during the loop because the footer total below needs the column object and not just
  // its field name.
  ui::GridColumn* liquido = nullptr;
  for (const Item& k : colunas) {
    // Without this skip the retained-ST columns, fixed to band 4, would land in the IPI band on
    // screens that have no ICMS ST band. It also drops NotaRemessa, QtdeCxPc and ReducaoIcms
    // there.
    if (k.so4 && !pol.icmsStRetido) continue;
    ui::GridColumn* c = NovaColuna(this, g, "cxGrid1DBBandedTableView1", k.c);
    c->SetBand(k.banda);
    const std::string campo = k.c.campo;
    if (campo == "ProdutoValorLiquido") liquido = c;
    if (campo == "AgruparMaterial") c->SetKind(ui::ColumnKind::CheckBox);
    // Pairs the code with the text shown for it. The empty first pair lets the clerk leave the
    // format blank or clear it again.
    if (campo == "FORMATO_ICMS_ST_RETIDO")
      c->PickItems = {{"", ""},
                      {"1", "ICMS Retido por ST"},
                      {"2", "ICMS/ST Apurado no Momento da Entrada no Estabelecimento"}};
    // The supplier's description as a memo of at most 60 characters.
    if (campo == "ProdutoDescricao") c->MaxLength = 60;
  }
  g->SetDataSource(&DS_RxMemoryData);
  g->SetEditable(true);
  // Totals the net value of the items under its own column. It is added after the loop, once the
  // column exists.
  g->FooterSummaries.push_back({"ProdutoValorLiquido", ui::SummaryKind::Sum, "###,###,###,##0.00", liquido});
  // Tab and Enter go from cell to cell and on to the next row. The lookup buttons are LigaGrade's.
  g->EnterMovesToNextCell = true;
  g->SetShowFooter(true);
  // The summary list was filled directly, without going through a setter, so the grid is told
  // about the change here.
  g->SummariesChanged();
  // Placed in the header just under the DANFE button, which ends at 8 + 26 = 34. It is created
  // hidden and becomes visible elsewhere.
  btnVisualizaRegrasImpostos = Botao(this, "btnVisualizaRegrasImpostos", Panel_Dados->Widget(), "Regras", 380, 40, 90);
  btnVisualizaRegrasImpostos->SetHint("Visualizar Regras de Impostos");
  btnVisualizaRegrasImpostos->SetVisible(false);
}

// Builds the legacy item area: two pages, one for the document's items and one for the purchase
// order's. The item grid uses the same member and the same column name prefix as the newer
// screens, so the shared wiring can find its columns in either layout.
void TelaImportacaoXml::CriaGradeItensV1() {
  pgcItens = new ui::PageControl(this, "pgcItens", this);
  pgcItens->SetAlign(ui::Align::Bottom);
  // A starting height only; MostraModeloV1 sets it again according to the kind of document.
  pgcItens->SetHeight(347);
  tsItensNota = new ui::TabSheet(this, "tsItensNota", pgcItens);
  tsItensNota->SetCaption("Itens Nota");
  tsItensCompra = new ui::TabSheet(this, "tsItensCompra", pgcItens);
  tsItensCompra->SetCaption("Itens Compra");

  auto* g = new ui::GridBandedTableView(this, "cxGrid1DBBandedTableView1", tsItensNota->Widget());
  cxGrid1DBBandedTableView1 = g;
  g->SetAlign(ui::Align::Client);
  g->SetBands({{"Itens"}, {"Material"}, {"CFOP"}, {"ICMS"}, {"IPI"}, {"PIS/COFINS"}});
  // Editable: the firm's side (PARA), the document's unit, the factor and the warehouse.
  const struct Item {
    Coluna c;
    int banda;
  } colunas[] = {
      {{"ProdutoDe", "Código", 70, false, -1}, 0},
      {{"ProdutoDescricao", "Descrição", 160, false, -1}, 0},
      {{"ProdutoQtde", "Qtde", 64, false, -1}, 0},
      {{"UnidadeMedida", "Und", 36, true, -1}, 0},
      {{"ProdutoUnitario", "Unitário", 70, false, -1}, 0},
      {{"ProdutoValor", "Valor", 80, false, -1}, 0},
      {{"ProdutoPara", "Código", 64, true, -1}, 1},
      {{"DescricaoProdutoPara", "Descrição", 140, false, -1}, 1},
      {{"UnidadeMaterial", "Und", 40, true, -1}, 1},
      {{"FatorConversao", "Fator", 50, true, -1}, 1},
      {{"QuantidadeConvertida", "Quantidade", 70, false, -1}, 1},
      {{"AplicacaoDireta", "Ap.D", 36, false, -1}, 1},
      {{"CodigoAlmoxarifado", "Almox", 50, true, -1}, 1},
      {{"CfopDe", "DE", 44, false, -1}, 2},
      {{"CfopPara", "PARA", 48, true, -1}, 2},
      {{"IcmsDe", "DE", 40, false, -1}, 3},
      {{"IcmsPara", "PARA", 44, true, -1}, 3},
      {{"IpiDe", "DE", 36, false, -1}, 4},
      {{"IpiPara", "PARA", 44, true, -1}, 4},
      {{"CofinsDe", "DE", 36, false, -1}, 5},
      {{"CofinsPara", "PARA", 44, true, -1}, 5},
  };
  for (const Item& k : colunas) NovaColuna(this, g, "cxGrid1DBBandedTableView1", k.c)->SetBand(k.banda);
  g->SetDataSource(&DS_RxMemoryData);
  g->SetEditable(true);
  g->EnterMovesToNextCell = true;
  // The firm's codes stand out on light yellow.
  g->OnCustomDrawCell = [](ui::GridView*, ui::CellDrawInfo& c) {
    // Static because the handler runs for each cell painted: the set is built once and then only
    // searched.
    static const std::set<std::string> para{"ProdutoPara", "CfopPara", "IcmsPara", "IpiPara", "CofinsPara"};
    // Selected cells are left alone so that the highlight stays visible, and a cell without a
    // column is passed over.
    if (c.Column && para.count(c.Column->FieldName()) && !c.Selected) c.Background = QColor(255, 255, 225);
  };
  // No rules view on this screen: the button stays hidden.
  btnVisualizaRegrasImpostos = Botao(this, "btnVisualizaRegrasImpostos", Panel_Dados->Widget(), "Regras", 380, 40, 90);
  btnVisualizaRegrasImpostos->SetVisible(false);

  // A view of the order lines for comparison with the document: the grid and all its columns are
  // read-only.
  cxGridItensCompra = NovaGrade(this, "cxGridItensCompra", tsItensCompra->Widget(), &DS_qryItensCompra,
                                {{"ORDEM_COMPRA", "Ordem Compra", 90, false, -1},
                                 {"CODIGO_MATERIAL", "Código Material", 90, false, -1},
                                 {"DESCRICAO_MATERIAL", "Descrição", 260, false, -1},
                                 {"QUANTIDADE", "Qtde Compra", 80, false, -1},
                                 {"CODIGO_UNIDADE_MEDIDA", "Unidade", 60, false, -1},
                                 {"VALOR_UNITARIO", "Valor Unitário", 90, false, -1},
                                 {"VALOR_TOTAL", "Valor Total", 90, false, -1}},
                                false);
  pgcItens->SetActivePage(tsItensNota);
}

// Builds the band with related documents, titles to pay and cost distribution. The first two
// groups dock left in the order of creation and the distribution fills the remainder. At a width
// of 1280 with advances that leaves 1280 - 470 - 470 = 340 for it, and more while the documents
// group is hidden.
void TelaImportacaoXml::CriaParteInferior() {
  const ImportacaoXml::PoliticaGeracao& pol = modelo.Politica();
  pnlVencimentos = new ui::Panel(this, "pnlVencimentos", this);
  pnlVencimentos->SetAlign(pol.legado ? ui::Align::Client : ui::Align::Bottom);
  pnlVencimentos->SetHeight(210);
  QWidget* p = pnlVencimentos->Widget();

  grpDocReferenciados = new ui::GroupBox(this, "grpDocReferenciados", p);
  grpDocReferenciados->SetCaption("Documentos Referenciados");
  grpDocReferenciados->SetAlign(ui::Align::Left);
  grpDocReferenciados->SetWidth(470);
  // This warning and the next are docked at the bottom and start hidden, so the grid gets their 20
  // pixels each until the model's flags turn them on.
  pnlDocRefNaoEncontrado = new ui::Panel(this, "pnlDocRefNaoEncontrado", grpDocReferenciados->Widget());
  pnlDocRefNaoEncontrado->SetCaption(
      "Documento referenciado não encontrado em Notas Entrada ou a Nota de Entrada não está fechada");
  pnlDocRefNaoEncontrado->SetAlign(ui::Align::Bottom);
  pnlDocRefNaoEncontrado->SetHeight(20);
  pnlDocRefNaoEncontrado->SetVisible(false);
  pnlDocRefNaoEncontradoSaida = new ui::Panel(this, "pnlDocRefNaoEncontradoSaida", grpDocReferenciados->Widget());
  pnlDocRefNaoEncontradoSaida->SetCaption("Documento referenciado como Nota de Saída não autorizado.");
  pnlDocRefNaoEncontradoSaida->SetAlign(ui::Align::Bottom);
  pnlDocRefNaoEncontradoSaida->SetHeight(20);
  pnlDocRefNaoEncontradoSaida->SetVisible(false);
  // Both branches fill the same member with the same name, so later code need not know which was
  // taken. The difference is the last column, tipo_doc.
  if (pol.situacaoDocRelacionado)
    cxGrid3 = NovaGrade(this, "cxGrid3", grpDocReferenciados->Widget(), &DS_RxMemoryDocRelacionados,
                        {{"Mod", "Modelo", 44, false, -1},
                         {"Nota", "Nota", 60, false, -1},
                         {"DataEmissao", "Data Emissão", 74, false, -1},
                         {"especie", "Espécie", 50, false, -1},
                         {"serie", "Série", 36, false, -1},
                         {"chaveacesso", "Chave Acesso", 300, false, -1},
                         {"tipo_doc", "Tipo Doc.", 70, false, -1}},
                        false);
  else
    cxGrid3 = NovaGrade(this, "cxGrid3", grpDocReferenciados->Widget(), &DS_RxMemoryDocRelacionados,
                        {{"Mod", "Modelo", 44, false, -1},
                         {"Nota", "Nota", 60, false, -1},
                         {"DataEmissao", "Data Emissão", 74, false, -1},
                         {"especie", "Espécie", 50, false, -1},
                         {"serie", "Série", 36, false, -1},
                         {"chaveacesso", "Chave Acesso", 300, false, -1}},
                        false);

  grpTituloPagar = new ui::GroupBox(this, "grpTituloPagar", p);
  grpTituloPagar->SetCaption("Títulos a Pagar");
  grpTituloPagar->SetAlign(ui::Align::Left);
  // The widths follow the columns: 64 + 160 + 90 + 80 = 394 fits in 400, and the extra 76 of
  // AdiantamentoDescricao brings it to 470.
  grpTituloPagar->SetWidth(pol.adiantamentos ? 470 : 400);
  pTituloPagar = new ui::Panel(this, "pTituloPagar", grpTituloPagar->Widget());
  pTituloPagar->SetAlign(ui::Align::Bottom);
  pTituloPagar->SetHeight(30);
  sbInserirTitulo = Botao(this, "sbInserirTitulo", pTituloPagar->Widget(), "Inclui Titulo", 4, 3);
  sbExcluirTitulo = Botao(this, "sbExcluirTitulo", pTituloPagar->Widget(), "Exclui Titulo", 104, 3);
  if (pol.legado) {
    sbInserirTitulo->SetHint("Inclui Titulo");
    sbExcluirTitulo->SetHint("Exclui Titulo");
  }
  // Supplier, due date and value can be typed in both variants. The company name stays read-only
  // because it follows from the supplier code, and so does the note on advances where it exists.
  if (pol.adiantamentos)
    cxGrid2 = NovaGrade(this, "cxGrid2", grpTituloPagar->Widget(), &DS_RxMTitulos,
                        {{"Fornecedor", "Fornecedor", 64, true, 6},
                         {"RazaoSocial", "Razão Social", 160, false, -1},
                         {"DataVencimento", "Data Vencimento", 90, true, -1},
                         {"Valor", "Valor", 80, true, -1},
                         {"AdiantamentoDescricao", "Observação", 76, false, -1}},
                        true);
  else
    cxGrid2 = NovaGrade(this, "cxGrid2", grpTituloPagar->Widget(), &DS_RxMTitulos,
                        {{"Fornecedor", "Fornecedor", 64, true, 6},
                         {"RazaoSocial", "Razão Social", 160, false, -1},
                         {"DataVencimento", "Data Vencimento", 90, true, -1},
                         {"Valor", "Valor", 80, true, -1}},
                        true);

  // GBDistribuicao and cxGrid5 are therefore not created on that screen, although the constructor
  // calls LigaDistribuicao for every generation.
  if (pol.legado) return;  // no cost distribution on the legacy screen
  GBDistribuicao = new ui::GroupBox(this, "GBDistribuicao", p);
  GBDistribuicao->SetCaption("Distribuição Financeira");
  GBDistribuicao->SetAlign(ui::Align::Client);
  cxGrid5 = NovaGrade(this, "cxGrid5", GBDistribuicao->Widget(), &DS_RxMDistribuicaoCusto,
                      {{"CodigoContaContabil", "Código", 60, true, 8},
                       {"ContaContabil", "Conta Contábil", 150, false, -1},
                       {"CodigoObjetoCusto", "Código", 60, true, 9},
                       {"ObjetoCusto", "Objeto Custo", 120, false, -1},
                       {"Valor", "Valor", 80, true, -1}},
                      true);
}

// Loads the document when the window opens, so the model must already hold the caller's data by
// then. Each generation has its own load method, and a completed load is followed by MostraModelo
// to bring the result to the screen.
void TelaImportacaoXml::FormShow(ui::Component* sender) {
  TF_DetailGrid5::FormShow(sender);
  if (modelo.Politica().legado) {
    pgcItens->SetActivePage(tsItensNota);
    try {
      modelo.CarregaDadosNotaFiscalV1();
    } catch (const ui::EAbort&) {
      // An emitter not registered: the clerk was told; the screen stays as far as it was loaded.
      MostraModelo();
      // Leaves before the focus is set. Only EAbort is handled this way; other exceptions pass on
      // to the caller.
      return;
    }
    MostraModelo();
    // Starts the clerk on the emission date if it can be edited, otherwise on the entry date.
    // CanFocus is asked first so that focus is not forced onto a control unable to take it.
    if (edt_DataEmi->Enabled() && edt_DataEmi->CanFocus())
      edt_DataEmi->SetFocus();
    else if (edt_Data->CanFocus())
      edt_Data->SetFocus();
    return;
  }
  // The automatic entry-tax rules are decided before the load (on the NF-e 3.10 screen only here).
  modelo.HabilitaDesabilitaImpostoEntradaAutomatico();
  if (modelo.GeracaoTela() == ImportacaoXml::Geracao::V3) {
    modelo.CarregaDadosNotaFiscal();
    // Reset after the load, so a value the load may have left there does not survive.
    modelo.vCategoriaServico = 0;
  } else {
    modelo.CarregaDadosNotaFiscalV2();
    // Comes after the load, unlike the decision on the automatic rules above, which has to precede
    // it.
    modelo.HabilitaDesabilitaColunasImpostoAuto();
  }
  // Both warnings are cleared after the load and before MostraModelo copies the flags, so the
  // screen opens without them whatever the load found.
  modelo.pnlDocRefNaoEncontrado_Visible = false;
  modelo.pnlDocRefNaoEncontradoSaida_Visible = false;
  MostraModelo();
}

namespace {

// The document's value (written with a point) as the clerk reads an amount: "1.850,00".
std::string ValorLegivel(const std::string& documento) {
  double v = 0;
  // An empty value, or one that does not parse as a number, is shown exactly as it came instead of
  // as zero.
  if (documento.empty() || !db::TryStrToFloat(documento, v)) return documento;
  // The format groups thousands and keeps two decimals, so "1234567.8" becomes "1.234.567,80" and
  // "0.5" becomes "0,50".
  return db::FormatFloat("#,##0.00", v);
}

}  // namespace

// Copies in one direction, from model to controls. Whatever was typed since the last LeControles
// is overwritten, so code that changes the model in response to the clerk should read the controls
// first. It can be called repeatedly.
void TelaImportacaoXml::MostraModelo() {
  L_Documento->SetCaption(modelo.L_Documento);
  L_Remetente->SetCaption(modelo.L_Remetente);
  L_Valor->SetCaption(ValorLegivel(modelo.L_Valor));
  edt_DataEmi->SetText(modelo.edt_DataEmi);
  // This state matters beyond appearance: LeControles takes the emission date back only while the
  // field is enabled.
  edt_DataEmi->SetEnabled(modelo.edt_DataEmi_Enabled);
  edt_Data->SetText(modelo.edt_Data);
  edt_CategoriaEntrada->SetValue(modelo.edt_CategoriaEntrada);
  lblCategoria->SetCaption(modelo.lblCategoria);
  lbPreenchimento->SetVisible(modelo.lbPreenchimento_Visible && !modelo.Politica().legado);
  btnPreview->SetVisible(modelo.btnPreview_Visible);
  grpDocReferenciados->SetVisible(modelo.grpDocReferenciados_Visible);
  pTituloPagar->SetVisible(modelo.pTituloPagar_Visible);
  sbInserirTitulo->SetEnabled(modelo.sbInserirTitulo_Enabled);
  sbExcluirTitulo->SetEnabled(modelo.sbExcluirTitulo_Enabled);
  // Null on the layout with the docked groups. B_LimpaOC is created together with this button, so
  // one test covers both.
  if (B_OrdemCompra) {
    B_OrdemCompra->SetVisible(modelo.B_OrdemCompra_Visible);
    B_LimpaOC->SetVisible(modelo.B_OrdemCompra_Visible);
  }
  pnlDocRefNaoEncontrado->SetVisible(modelo.pnlDocRefNaoEncontrado_Visible);
  pnlDocRefNaoEncontradoSaida->SetVisible(modelo.pnlDocRefNaoEncontradoSaida_Visible);
  if (pnTopoDireito) {
    // The panel shows as long as at least one of its four groups is marked visible; with none it
    // gives its 560 pixels back to the header.
    pnTopoDireito->SetVisible(gbBoletimOcorrencia->Visible() || gbOrdemCompra->Visible() ||
                              gbOrdemCompraAnimais->Visible() || gbContratoDespesas->Visible());
    // On a narrow window the header's long notes end under the groups (which paint their own
    // background), never over their buttons.
    pnTopoDireito->Widget()->setAutoFillBackground(true);
    pnTopoDireito->Widget()->raise();
  }
  if (Memo_OrdemCompra) {
    // The memo is rebuilt from scratch, since adding to the old content would repeat the orders at
    // each call.
    Memo_OrdemCompra->Clear();
    for (const std::string& l : modelo.Memo_OrdemCompra) Memo_OrdemCompra->AddLine(l);
  }
  MostraCategoria();
  MostraGrade();
  MostraOrdens();
  MostraTitulos();
  MostraVinculos();
  // Has to come after the assignments above, because for the legacy screen it overrides the
  // visibility they gave to the order buttons, the DANFE button, the related documents and the
  // title buttons.
  if (modelo.Politica().legado) MostraModeloV1();
  // Docked controls may have been shown, hidden or resized above, so the layout is recalculated
  // once at the end.
  Realign();
}

// The type found in the XML wins, and the species given by the caller counts only while that type
// is empty. With "CTe" in the XML and "NFE" as species the answer is false. The two spellings,
// "NFe" and "NFE", belong to different fields and are compared case-sensitively.
bool TelaImportacaoXml::NFeLegado() const {
  return modelo.TipoDocumentoXML.empty() ? modelo.nEspecie == "NFE" : modelo.TipoDocumentoXML == "NFe";
}

// The legacy screen by species: an NF-e has the orders, "&DANFE" and "Itens Compra"; a CT-e its
// related documents, the title buttons and a lower item page.
void TelaImportacaoXml::MostraModeloV1() {
  const bool nfe = NFeLegado();
  // The item pages are docked at the bottom, so the lower height for documents other than an NF-e
  // gives 347 - 135 = 212 pixels to the panel above, where the related documents then appear.
  pgcItens->SetHeight(nfe ? 347 : 135);
  tsItensCompra->SetTabVisible(nfe);
  // The order controls are used without a null test. This relies on the legacy policy not choosing
  // the docked groups, because CriaCabecalho would then not have created them.
  lblOrdemCompra->SetVisible(nfe);
  Memo_OrdemCompra->SetVisible(nfe);
  B_OrdemCompra->SetVisible(nfe);
  B_LimpaOC->SetVisible(nfe);
  btnPreview->SetVisible(nfe);
  grpDocReferenciados->SetVisible(!nfe);
  pTituloPagar->SetVisible(!nfe);
}

// The counterpart of MostraModelo for the header fields the clerk can type in. Call it before
// model code that depends on the dates, the category or the order list.
void TelaImportacaoXml::LeControles() {
  modelo.edt_Data = edt_Data->Text();
  // A disabled field cannot have been changed by the clerk, so the model's own value is kept.
  if (edt_DataEmi->Enabled()) modelo.edt_DataEmi = edt_DataEmi->Text();
  modelo.edt_CategoriaEntrada = edt_CategoriaEntrada->Value();
  if (Memo_OrdemCompra) modelo.Memo_OrdemCompra = Memo_OrdemCompra->Lines();
}

// --- the opening ------------------------------------------------------------------------------------

AberturaImportacaoXml::~AberturaImportacaoXml() { ui::Free(tela_); }

// Copies the caller's settings into the screen's model. It runs at the start of each operation
// below, so fields changed between two calls still arrive, and it replaces whatever the model held
// in these members. A new setting for the caller has to be added here to reach the model.
void AberturaImportacaoXml::Entrega() {
  ImportacaoXml& m = tela_->modelo;
  m.CodigoEmpresa = CodigoEmpresa;
  m.UfEmpresa = UfEmpresa;
  m.nChaveAcesso = nChaveAcesso;
  m.nEspecie = nEspecie;
  m.codigo_fornecedor = codigo_fornecedor;
  m.MoveXmlImportado = MoveXmlImportado;
}

// The settings go in first, so the model already knows company, key and supplier while it reads
// the text.
void AberturaImportacaoXml::CarregaXML(const std::string& texto) {
  Entrega();
  tela_->modelo.CarregaXML(texto);
}

void AberturaImportacaoXml::ExecutaWS(const std::string& especie) {
  Entrega();
  tela_->modelo.ExecutaWS(especie);
  // Handed back so that the caller can read issuer and recipient without reaching into the screen.
  // If ExecutaWS throws, both keep their earlier values.
  CNPJEmitente = tela_->modelo.CNPJEmitente;
  CNPJDestinatario = tela_->modelo.CNPJDestinatario;
}

// The settings are delivered before the window opens because FormShow loads the document from the
// model as soon as it is shown. The result is that of the modal window.
int AberturaImportacaoXml::ShowModal() {
  Entrega();
  return tela_->ShowModal();
}

}  // namespace compras
