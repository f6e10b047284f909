// The item screen's tab "Patrimônio": the fixed assets a purchase item acquires, transfers or
// brings back from repair, by the category's operation ("A", "T", "R"): the initial code, the
// asset data with their lookups, the depreciation by the category's rate, the location (cost
// object, place, responsible person) and its split over cost objects, the series and plates of
// each unit, the aggregate asset; and its CIAP panel and page ("Gerar Parcelas", the instalment
// check). The assets themselves are written by TALVO_MAT.PKG_ITEM_ENTRADA in the transaction that
// writes the item row, which settles their codes under the asset table's lock.
#include <QColor>
#include <QKeyEvent>

#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Messages.h"
#include "purchases/CamposNota.h"
#include "purchases/MontadorTelaItem.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_NovoCusto.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"

using T = TF_Nota_Entrada_Detalhe_Item_Novo;

namespace {

using campos_nota::Num;
using campos_nota::Texto;
using campos_nota::Valor;

using tela_item::kJanela;
using tela_item::kMenu;

db::Connection& Base() { return *DataModule_Library->Database1.Handle(); }

// Enabled state and background change together, so an input locked by code also looks locked.
void Habilita(ui::Control* c, bool on) {
  c->SetEnabled(on);
  c->SetColor(on ? kJanela : kMenu);
}

// A null dataset counts as not being edited, which lets the exit handlers use this one test
// instead of a separate null check.
bool EmEdicao(const db::DataSet* d) {
  return d && (d->State() == db::DataSetState::Edit || d->State() == db::DataSetState::Insert);
}

// Does nothing when the dataset is null or has no such field, so a misspelt field name passes
// without a sign. It suits the descriptions and ids that the exits copy into the row.
void Poe(db::DataSet* d, const char* campo, const db::Value& v) {
  if (db::Field* f = d ? d->FindField(campo) : nullptr) f->SetValue(v);
}

// The column is counted from 1 and selects the value that comes back: with the description first
// and the code second, 2 returns the code. The search form is created on first use and then shared
// through its global pointer. Callers take a null result as nothing chosen.
db::Value Pesquisa(ui::Application* app, const std::string& sql, int coluna, const db::Params& parametros = {}) {
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(app);
  return F_PesquisaGlobal2->Open(sql, coluna, 1, 1, pgWordSearch, parametros);
}

// A text that is a whole number, else null (a code typed by hand).
db::Value Inteiro(const std::string& texto) {
  // "12" gives 12, while "12A" or an empty text gives null. Bound to an equality in SQL, that null
  // matches no row, so a badly typed code behaves like an unknown one.
  long long n = 0;
  return db::TryStrToInt(texto, n) ? db::Value(static_cast<int64_t>(n)) : db::Value();
}

using tela_item::Montador;

ui::GridColumn* Coluna(ui::Component* dono, ui::DBGrid* g, const char* campo, const char* titulo, int largura,
                       bool leitura) {
  // The column's name joins grid and field, as in cxgCiap and VALOR. CODIGO_OBJETO_CUSTO or
  // another field can thus appear in several grids of one owner without two components sharing a
  // name.
  auto* c = new ui::GridColumn(dono, g->Name() + campo, g, campo);
  c->SetCaption(titulo);
  c->SetWidth(largura);
  c->SetReadOnly(leitura);
  return c;
}

// Applies a cached query's pending row at once, in a transaction of its own unless one is open.
void GravaJa(db::Query& q) {
  db::Database& banco = DataModule_Library->Database1;
  // The transaction is ended by the code that started it. With one already open, the row is
  // applied here and its commit or rollback is left to the caller.
  const bool propria = !banco.InTransaction();
  if (propria) banco.StartTransaction();
  try {
    q.ApplyUpdates();
    if (propria) banco.Commit();
  } catch (...) {
    if (propria && banco.InTransaction()) banco.Rollback();
    // The refused row is dropped from the cache; kept there, it would be sent again with the next
    // row that is posted.
    q.CancelUpdates();
    throw;
  }
  // The cache is settled after the database has accepted the row. Done before the commit, a
  // failure would leave rows marked as written that the rollback had removed.
  q.CommitUpdates();
}

// The assets of the invoice's company: asset codes repeat across companies.
const char* const kSqlBensAtivos =
    "SELECT /*PRG# 1757*/ B.DESCRICAO \"Descrição\", B.CODIGO_BEM \"Código\" FROM TALVO_FIS.BEM B WHERE B.DATA_BAIXA IS NULL"
    " AND B.CODIGO_EMPRESA = :CODIGO_EMPRESA";
// The code is the second column, hence the 2 in the searches that use this text. The exits look up
// a typed code under the same condition, ATIVO = 1.
const char* const kSqlObjetosAtivos =
    "SELECT /*PRG# 1757*/ O.DESCRICAO \"Objeto Custo\", O.CODIGO_OBJETO_CUSTO \"Código\" FROM TALVO_GER.OBJETO_CUSTO O"
    " WHERE O.ATIVO = 1";

}  // namespace

// --- building and binding ------------------------------------------------------------------------

void T::CriaPatrimonio() {
  // Builds the controls page by page and connects the handlers at the end, because the connections
  // use the pointers directly and need them set. Fields are bound later by LigaPatrimonio, and
  // what is visible or locked for an operation is decided by AbrePatrimonio.
  PnlPatrimonioGeral = new ui::Panel(this, "PnlPatrimonioGeral", TabSheet1->Widget());
  PnlPatrimonioGeral->SetAlign(ui::Align::Top);
  PnlPatrimonioGeral->SetHeight(112);
  Montador g{this, PnlPatrimonioGeral->Widget(), 130};
  // The initial code and the asset code occupy the same spot, with their labels. AbrePatrimonio
  // shows one pair and hides the other, so a change of position has to be made to both.
  lbCodigoBemInicial = g.Rotulo("lbCodigoBemInicial", "Código Bem Inicial", 8, 4, 104);
  DBEdit34 = g.Edit("DBEdit34", 8, 20, 90);
  lbCodigoBem = g.Rotulo("lbCodigoBem", "Código Bem", 8, 4);
  DBEdit29 = g.Edit("DBEdit29", 8, 20, 66);
  SpeedButton8 = g.Botao("SpeedButton8", 76, 20, "Bens");
  g.Rotulo("lbDescricaoBem", "Descrição", 116, 4);
  DBEdit21 = g.Edit("DBEdit21", 116, 20, 318);
  DBEdit21->SetCharCase(ui::CharCase::Upper);
  g.Rotulo("lbCategoriaBem", "Categoria", 8, 44);
  DBEdit22 = g.Edit("DBEdit22", 8, 60, 56);
  SpeedButton3 = g.Botao("SpeedButton3", 66, 60, "Categorias");
  DBEditDescCategoria = g.Leitura("DBEditDescCategoria", 90, 60, 130);
  g.Rotulo("lbMarcaBem", "Marca", 226, 44);
  DBEdit25 = g.Edit("DBEdit25", 226, 60, 50);
  B_Marca = g.Botao("B_Marca", 278, 60, "Marcas");
  DBEditDescMarca = g.Leitura("DBEditDescMarca", 302, 60, 132);
  g.Rotulo("lbModeloBem", "Modelo", 8, 84, 50);
  DBEdit24 = g.Edit("DBEdit24", 60, 84, 50);
  SpeedButton4 = g.Botao("SpeedButton4", 112, 84, "Modelos da marca");
  DBEditDescModelo = g.Leitura("DBEditDescModelo", 136, 84, 298);

  // The CIAP panel, beside the general data.
  PnlPatrimonioCiap = new ui::Panel(this, "PnlPatrimonioCiap", PnlPatrimonioGeral->Widget());
  PnlPatrimonioCiap->SetBounds(444, 2, 330, 106);
  Montador c{this, PnlPatrimonioCiap->Widget(), 130};
  cbGerarCIAP = new ui::DBCheckBox(this, "cbGerarCIAP", PnlPatrimonioCiap->Widget());
  cbGerarCIAP->SetCaption("Gerar CIAP");
  cbGerarCIAP->SetBounds(6, 4, 100, 18);
  lbValorCredito = c.Rotulo("lbValorCredito", "Valor ICMS Unitário", 6, 26, 110);
  DBValorCredito = c.Edit("DBValorCredito", 6, 42, 100);
  lbNumeroParcela = c.Rotulo("lbNumeroParcela", "Número Parcela(s)", 112, 26, 100);
  cbNumeroParcela = new ui::DBComboBox(this, "cbNumeroParcela", PnlPatrimonioCiap->Widget());
  cbNumeroParcela->SetStyle(ui::ComboStyle::DropDownList);
  // The list holds a blank and the numbers 1 to 48, 49 entries in all. The blank lets the user
  // take the number back: cbNumeroParcelaChange turns it into a null field and a zero instalment.
  std::vector<std::string> parcelas{""};
  for (int n = 1; n <= 48; ++n) parcelas.push_back(std::to_string(n));
  cbNumeroParcela->SetItems(parcelas);
  cbNumeroParcela->setMaxVisibleItems(13);
  cbNumeroParcela->SetBounds(112, 42, 70, 21);
  lbValorParcela = c.Rotulo("lbValorParcela", "Valor Parcela", 188, 26, 100);
  edtValorParcela = new ui::NumberEdit(this, "edtValorParcela", PnlPatrimonioCiap->Widget());
  edtValorParcela->SetDecimalPlaces(3);
  edtValorParcela->SetThousands(true);
  edtValorParcela->SetBounds(188, 42, 90, 21);
  lbValorOriginalCiap = c.Rotulo("lbValorOriginalCiap", "Valor Original CIAP", 6, 66, 110);
  dbeValorOriginalCiap = c.Edit("dbeValorOriginalCiap", 6, 82, 100);
  bGerarParcelas = new ui::Button(this, "bGerarParcelas", PnlPatrimonioCiap->Widget());
  bGerarParcelas->SetCaption("Gerar Parcelas");
  bGerarParcelas->SetBounds(188, 78, 110, 25);
  // These start hidden and are shown by cbGerarCIAPClick, which runs at each opening of an item
  // under asset control.
  for (ui::Control* x : std::initializer_list<ui::Control*>{lbValorParcela, edtValorParcela, bGerarParcelas})
    x->SetVisible(false);

  // "Série e Placa (Registro)": one row per unit.
  dbgSeriePlaca = new ui::DBGrid(this, "dbgSeriePlaca", tsSeriePlaca->Widget());
  dbgSeriePlaca->SetAlign(ui::Align::Client);
  Coluna(this, dbgSeriePlaca, "SEQ", "Seq", 40, true);
  Coluna(this, dbgSeriePlaca, "CODIGO_BEM", "Código Bem", 90, true);
  Coluna(this, dbgSeriePlaca, "NUMERO_SERIE", "Número de Série", 200, false);
  Coluna(this, dbgSeriePlaca, "NUMERO_PLACA_REGISTRO", "Número Placa (Registro)", 180, false);
  dbgSeriePlaca->SetDataSource(&DS_SeriePlaca);

  // "Depreciação".
  PnlPatrimonioDepreciacao = new ui::Panel(this, "PnlPatrimonioDepreciacao", TabSheet4->Widget());
  PnlPatrimonioDepreciacao->SetAlign(ui::Align::Client);
  Montador d{this, PnlPatrimonioDepreciacao->Widget(), 130};
  d.Rotulo("lbBaseDepreciacao", "Base Depreciação", 8, 8);
  DBEdit30 = d.Edit("DBEdit30", 8, 24, 110);
  d.Rotulo("lbTaxaDepreciacao", "Taxa (% ao ano)", 128, 8);
  DBEdit31 = d.Edit("DBEdit31", 128, 24, 80);
  d.Rotulo("lbVidaUtil", "Vida Útil (anos)", 218, 8);
  DBEdit27 = d.Edit("DBEdit27", 218, 24, 80);
  Label43 = d.Rotulo("Label43", "Acumulada", 308, 8);
  DBEdit32 = d.Edit("DBEdit32", 308, 24, 110);

  // "Localização": the split over cost objects and the general place.
  auto* botoes = new ui::Panel(this, "pnlLocalizacaoBotoes", TabSheet9->Widget());
  botoes->SetAlign(ui::Align::Right);
  botoes->SetWidth(100);
  b_AdicionaHistorico = new ui::Button(this, "b_AdicionaHistorico", botoes);
  b_AdicionaHistorico->SetCaption("Adiciona");
  b_AdicionaHistorico->SetBounds(6, 6, 88, 25);
  b_ExcluiHistorico = new ui::Button(this, "b_ExcluiHistorico", botoes);
  b_ExcluiHistorico->SetCaption("Exclui");
  b_ExcluiHistorico->SetBounds(6, 36, 88, 25);
  cxGrid1 = new ui::DBGrid(this, "cxGrid1", TabSheet9->Widget());
  cxGrid1->SetAlign(ui::Align::Client);
  ui::GridColumn* objeto = Coluna(this, cxGrid1, "CODIGO_OBJETO_CUSTO", "Objeto Custo", 90, false);
  objeto->HasButton = true;
  Coluna(this, cxGrid1, "DESCRICAO", "Descrição", 260, true);
  ui::GridColumn* quantidade = Coluna(this, cxGrid1, "QUANTIDADE", "Quantidade", 90, false);
  cxGrid1->SetShowFooter(true);
  cxGrid1->FooterSummaries.push_back({"QUANTIDADE", ui::SummaryKind::Sum, "0", quantidade});
  cxGrid1->SetDataSource(&DS_Localizacao_Bem);
  PnlLocalizacaoObjetoGeral = new ui::Panel(this, "PnlLocalizacaoObjetoGeral", TabSheet8->Widget());
  PnlLocalizacaoObjetoGeral->SetAlign(ui::Align::Client);
  Montador l{this, PnlLocalizacaoObjetoGeral->Widget(), 130};
  l.Rotulo("lbObjetoCustoBem", "Objeto Custo", 8, 8);
  DBEdit23 = l.Edit("DBEdit23", 8, 24, 70);
  SpeedButton7 = l.Botao("SpeedButton7", 80, 24, "Objetos de custo ativos");
  DBEditDescObjetoCusto = l.Leitura("DBEditDescObjetoCusto", 104, 24, 250);
  l.Rotulo("lbLocalBem", "Local", 8, 50);
  DBEdit28 = l.Edit("DBEdit28", 8, 66, 70);
  SpeedButton5 = l.Botao("SpeedButton5", 80, 66, "Locais");
  DBEditDescLocal = l.Leitura("DBEditDescLocal", 104, 66, 250);
  l.Rotulo("lbResponsavelBem", "Responsável", 8, 92);
  DBEdit33 = l.Edit("DBEdit33", 8, 108, 320);
  SpeedButton6 = l.Botao("SpeedButton6", 330, 108, "Funcionários");
  l.Rotulo("lbObservacaoLocal", "Observação", 370, 8);
  DBMemo3 = new ui::DBMemo(this, "DBMemo3", PnlLocalizacaoObjetoGeral->Widget());
  DBMemo3->SetBounds(370, 24, 380, 106);

  // "CIAP": the instalments.
  cxgCiap = new ui::DBGrid(this, "cxgCiap", tsCiap->Widget());
  cxgCiap->SetAlign(ui::Align::Client);
  // The order of these columns matters: other methods reach the value column as Columns()[3],
  // counted from 0. A column inserted before it would make them lock or free the wrong one.
  Coluna(this, cxgCiap, "NUMERO_PARCELA", "Parcela", 70, true);
  Coluna(this, cxgCiap, "ANO", "Ano", 60, true);
  Coluna(this, cxgCiap, "MES", "Mês", 50, true);
  ui::GridColumn* valor = Coluna(this, cxgCiap, "VALOR", "Valor", 120, true);
  cxgCiap->SetShowFooter(true);
  cxgCiap->FooterSummaries.push_back({"VALOR", ui::SummaryKind::Sum, "R$ ,0.000;-R$ ,0.000", valor});
  cxgCiap->SetDataSource(&DS_CiapBem);
  // The grid stays disabled until cbGerarCIAPClick finds the box ticked on a row being edited.
  cxgCiap->SetEnabled(false);

  // "Complemento" and "Agregado".
  DBMemo2 = new ui::DBMemo(this, "DBMemo2", TabSheet6->Widget());
  DBMemo2->SetAlign(ui::Align::Client);
  Montador a{this, TabSheet7->Widget(), 130};
  a.Rotulo("lbAgregado", "Bem Agregado", 8, 8);
  DBEdit35 = a.Edit("DBEdit35", 8, 24, 70);
  SpeedButton9 = a.Botao("SpeedButton9", 80, 24, "Bens");
  DBEditDescAgregado = a.Leitura("DBEditDescAgregado", 104, 24, 300);

  // Handlers; F3 in an input clicks its lookup while it is enabled.
  const auto f3 = [](ui::DBEdit* e, ui::SpeedButton* b) {
    // The button pointer is captured by value because the parameters are gone when the key is
    // pressed. The test of Enabled keeps F3 from opening a lookup that the operation has locked,
    // such as the category of an item back from repair.
    e->OnKeyDown = [b](ui::Component*, int& key, int) {
      if (key == Qt::Key_F3 && b->Enabled()) b->Click();
    };
  };
  f3(DBEdit29, SpeedButton8);
  f3(DBEdit22, SpeedButton3);
  f3(DBEdit25, B_Marca);
  f3(DBEdit24, SpeedButton4);
  f3(DBEdit23, SpeedButton7);
  f3(DBEdit28, SpeedButton5);
  f3(DBEdit33, SpeedButton6);
  f3(DBEdit35, SpeedButton9);
  TabSheet1->OnEnter = ui::Handler(this, &T::TabSheet1Enter);
  DBEdit34->OnEnter = ui::Handler(this, &T::DBEdit34Enter);
  DBEdit34->OnExit = ui::Handler(this, &T::DBEdit34Exit);
  DBEdit29->OnExit = ui::Handler(this, &T::DBEdit29Exit);
  DBEdit22->OnExit = ui::Handler(this, &T::DBEdit22Exit);
  DBEdit31->OnExit = ui::Handler(this, &T::DBEdit31Exit);
  DBEdit25->OnExit = ui::Handler(this, &T::DBEdit25Exit);
  DBEdit24->OnExit = ui::Handler(this, &T::DBEdit24Exit);
  DBEdit23->OnExit = ui::Handler(this, &T::DBEdit23Exit);
  DBEdit28->OnExit = ui::Handler(this, &T::DBEdit28Exit);
  DBEdit35->OnExit = ui::Handler(this, &T::DBEdit35Exit);
  SpeedButton8->OnClick = ui::Handler(this, &T::SpeedButton8Click);
  SpeedButton3->OnClick = ui::Handler(this, &T::SpeedButton3Click);
  B_Marca->OnClick = ui::Handler(this, &T::B_MarcaClick);
  SpeedButton4->OnClick = ui::Handler(this, &T::SpeedButton4Click);
  SpeedButton7->OnClick = ui::Handler(this, &T::SpeedButton7Click);
  SpeedButton5->OnClick = ui::Handler(this, &T::SpeedButton5Click);
  SpeedButton6->OnClick = ui::Handler(this, &T::SpeedButton6Click);
  SpeedButton9->OnClick = ui::Handler(this, &T::SpeedButton9Click);
  pcPatrimonio->OnChange = ui::Handler(this, &T::pcPatrimonioChange);
  b_AdicionaHistorico->OnClick = ui::Handler(this, &T::b_AdicionaHistoricoClick);
  b_ExcluiHistorico->OnClick = ui::Handler(this, &T::b_ExcluiHistoricoClick);
  objeto->OnButtonClick = [this](ui::GridColumn*) { ObjetoCustoLocalizacaoClick(); };
  objeto->OnValidate = [this](ui::GridColumn*, const std::string& texto, std::string&) {
    if (!EmEdicao(&Q_Localizacao_Bem)) return;
    // Text that is not a whole number empties both code and description. A number is kept as
    // typed, and its description is sought among the active cost objects.
    const db::Value codigo = Inteiro(texto);
    Q_Localizacao_Bem.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(codigo);
    Q_Localizacao_Bem.FieldByName("DESCRICAO").SetValue(
        codigo.IsNull() ? db::Value()
                        : BuscaCampo("TALVO_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO", codigo, "ATIVO = 1"));
  };
  // A new row gets its key from the sequence and its link to the item before the user types
  // anything. The item must be stored by then, which b_AdicionaHistoricoClick sees to through
  // SalvaItemAntes.
  Q_Localizacao_Bem.OnNewRecord = [this](db::DataSet& d) {
    d.FieldByName("ID_LOCALIZACAO_BEM").SetValue(db::Value(ProximaSequencia("talvo_fis.sq_localizacao_bem")));
    d.FieldByName("SEQUENCIAL_ITEM_ENTRADA").SetValue(Valor(MainTable, "SEQUENCIAL_ITEM_ENTRADA"));
  };
  // Each posted row goes to the database at once and the total is then taken again; a deleted row
  // follows the same path.
  Q_Localizacao_Bem.AfterPost = [this](db::DataSet&) {
    GravaJa(Q_Localizacao_Bem);
    ConfereLocalizacao();
  };
  Q_Localizacao_Bem.AfterDelete = [this](db::DataSet&) {
    GravaJa(Q_Localizacao_Bem);
    ConfereLocalizacao();
  };
  // The rows stand for the item's units, so the user may fill in series and plate but may neither
  // add nor remove a row. The instalment grid gets the same two refusals further down.
  Q_SeriePlaca.BeforeInsert = [](db::DataSet&) { ui::Abort(); };
  Q_SeriePlaca.BeforeDelete = [](db::DataSet&) { ui::Abort(); };
  // The link to the item is written into the row just before it is posted, so the stored row
  // carries it whatever the query returned.
  Q_SeriePlaca.BeforePost = [this](db::DataSet& d) {
    d.FieldByName("SEQUENCIAL_ITEM_ENTRADA").SetValue(Valor(MainTable, "SEQUENCIAL_ITEM_ENTRADA"));
  };
  Q_SeriePlaca.AfterPost = [this](db::DataSet&) { GravaJa(Q_SeriePlaca); };
  Q_CiapBem.BeforeInsert = [](db::DataSet&) { ui::Abort(); };
  Q_CiapBem.BeforeDelete = [](db::DataSet&) { ui::Abort(); };
  Q_CiapBem.AfterPost = [this](db::DataSet&) { GravaJa(Q_CiapBem); };
  Q_CiapBem.AfterOpen = [](db::DataSet& ds) { ds.FieldByName("VALOR").DisplayFormat = "R$ ,0.000;-R$ ,0.000"; };
  cbGerarCIAP->OnClick = ui::Handler(this, &T::cbGerarCIAPClick);
  // Keeps the credit as it was on entry. DBValorCreditoExit and Base_Depreciacao_Bem compare it
  // with the new one to decide whether anything has to be recomputed.
  DBValorCredito->OnEnter = [this](ui::Component*) { valorBaseCiapOld = Num(MainTable, "VALOR_BASE_CIAP_BEM"); };
  DBValorCredito->OnExit = ui::Handler(this, &T::DBValorCreditoExit);
  cbNumeroParcela->OnChange = ui::Handler(this, &T::cbNumeroParcelaChange);
  cbNumeroParcela->OnExit = ui::Handler(this, &T::cbNumeroParcelaExit);
  bGerarParcelas->OnClick = ui::Handler(this, &T::bGerarParcelasClick);
}

void T::LigaPatrimonio(db::DataSource* fonte) {
  const struct {
    ui::DBEdit* e;
    const char* campo;
  } edits[] = {{DBEdit34, "CODIGO_BEM_INICIAL"},
               {DBEdit29, "CODIGO_BEM"},
               {DBEdit21, "DESCRICAO_BEM"},
               {DBEdit22, "ID_CATEGORIA_BEM"},
               {DBEditDescCategoria, "DESC_CATEGORIA"},
               {DBEdit25, "CODIGO_MARCA_BEM"},
               {DBEditDescMarca, "DESC_MARCA_BEM"},
               {DBEdit24, "CODIGO_MODELO_BEM"},
               {DBEditDescModelo, "DESC_MODELO_BEM"},
               {DBEdit30, "VALOR_BASE_DEPRECIACAO_BEM"},
               {DBEdit31, "TAXA_DEPRECIACAO_BEM"},
               {DBEdit27, "VIDA_UTIL_BEM"},
               {DBEdit32, "VALOR_DEPRECIACAO_ACUMULADA"},
               {DBEdit23, "CODIGO_OBJETO_CUSTO_BEM"},
               {DBEditDescObjetoCusto, "DESC_OBJETO_CUSTO"},
               {DBEdit28, "ID_LOCAL_BEM"},
               {DBEditDescLocal, "DESC_LOCAL"},
               {DBEdit33, "RESPONSAVEL_BEM"},
               {DBEdit35, "CODIGO_AGREGADO"},
               {DBEditDescAgregado, "DESC_AGREGADO"},
               {DBValorCredito, "VALOR_BASE_CIAP_BEM"},
               {dbeValorOriginalCiap, "VALOR_ORIGINAL_CIAP_BEM"}};
  // Binding shows what the row holds and looks nothing up. The DESC_ fields next to the codes are
  // filled by the exit handlers, so code that changes a code directly must call the matching exit
  // as well.
  for (const auto& e : edits) e.e->SetField(ui::BindField(fonte, e.campo));
  DBMemo2->SetField(ui::BindField(fonte, "COMPLEMENTO_BEM"));
  DBMemo3->SetField(ui::BindField(fonte, "OBSERVACAO_LOCAL_BEM"));
  cbGerarCIAP->SetField(ui::BindField(fonte, "GERAR_CIAP_BEM"));
  cbNumeroParcela->SetField(ui::BindField(fonte, "NUMERO_PARCELA_CIAP_BEM"));
}

// --- the opening -------------------------------------------------------------------------------

void T::AbrePatrimonio() {
  db::DataSet* item = MainTable;
  // Items without asset control skip the whole method. For an operation other than "A", "T" or "R"
  // the panels keep their state, but the CIAP controls are still settled at the end.
  if (!item || controle_patrimonial != 1) return;
  const std::string& op = vOperacaoControlePatrimonial;
  // Old and new code start equal, so leaving DBEdit34 untouched does not look like a change and
  // saves nothing.
  codBemOld = codBemNew = Texto(item, "CODIGO_BEM_INICIAL");
  if (op == "A" || op == "T" || op == "R") {
    // "A" and "T" register assets from data typed here; "R" refers to an asset that already
    // exists. Most of what follows shows or locks by this one flag, in opposite directions for the
    // two cases.
    const bool registra = op != "R";
    DBEdit34->SetVisible(registra);
    lbCodigoBemInicial->SetVisible(registra);
    // The initial code can be typed while the row has none; once there is one, the input is
    // locked.
    if (registra) Habilita(DBEdit34, item->FieldByName("CODIGO_BEM_INICIAL").IsNull());
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit29, SpeedButton8, lbCodigoBem}) c->SetVisible(!registra);
    if (!registra) {
      // The asset can be chosen once: when the row holds its code, both the input and its lookup
      // are locked.
      const bool livre = Texto(item, "CODIGO_BEM").empty();
      Habilita(DBEdit29, livre);
      SpeedButton8->SetEnabled(livre);
    }
    DBEdit21->SetReadOnly(!registra);
    DBEdit21->SetColor(registra ? kJanela : kMenu);
    PnlPatrimonioGeral->SetVisible(true);
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit22, SpeedButton3, DBEdit25, B_Marca, DBEdit24,
                                                              SpeedButton4})
      c->SetEnabled(registra);
    TabSheet4->SetTabVisible(registra);
    PnlPatrimonioDepreciacao->SetVisible(registra);
    Label43->SetVisible(op != "A");
    DBEdit32->SetVisible(op != "A");
    // The general place with its own cost object serves the return from repair. DBEdit23, enabled
    // here, is also what SpeedButton5Click tests to choose how it filters the places.
    PnlLocalizacaoObjetoGeral->SetVisible(!registra);
    Habilita(DBEdit23, !registra);
    SpeedButton7->SetEnabled(!registra);
    PnlPatrimonioCiap->SetVisible(registra);
    if (registra) {
      // The depreciation page by the category: a category's rate locks rate and useful life.
      const db::Value categoria = Valor(item, "ID_CATEGORIA_BEM");
      auto st = Base().Prepare("select /*PRG #1757*/ calcular_depreciacao, taxa_depreciacao, vida_util from"
                               " talvo_fis.categoria  where id_categoria = :id_categoria ");
      st.BindAll({{"id_categoria", categoria}});
      // The short circuit matters: without a row for the category there are no columns to read.
      // The same holds below, where the rate is read when calcula is true.
      const bool calcula = st.Step() && Num(st.Column(0)) == 1;
      // Without a category the page waits for one (its exit shows it).
      TabSheet4->SetTabVisible(calcula);
      PnlPatrimonioDepreciacao->SetVisible(calcula);
      // A category with a rate of its own, say 20, locks rate and useful life; with a rate of 0
      // the user types them.
      const bool taxaFixa = calcula && Num(st.Column(1)) != 0;
      Habilita(DBEdit27, !taxaFixa);
      Habilita(DBEdit31, !taxaFixa);
    }
  }
  // Tag 0 marks this click as part of the opening. With 1, an unticked box would run the branch
  // that zeroes the CIAP values, saves the item and deletes its instalments, merely because the
  // item was opened. It is set to 1 afterwards so that the user's clicks count.
  cbGerarCIAP->Tag = 0;
  cbGerarCIAPClick(cbGerarCIAP);
  cbGerarCIAP->Tag = 1;
}

// --- the tab and the initial code ----------------------------------------------------------------

void T::TabSheet1Enter(ui::Component*) {
  db::DataSet* item = MainTable;
  // The check is for a row still being inserted: an item that is already stored has nothing to
  // save first.
  if (!item || item->State() != db::DataSetState::Insert) return;
  // One filled field of these five is enough to skip the save, so coming back to the tab after
  // typing a description does not trigger it again.
  for (const char* c : {"CODIGO_BEM_INICIAL", "DESCRICAO_BEM", "ID_CATEGORIA_BEM", "CODIGO_MARCA_BEM", "CODIGO_MODELO_BEM"})
    if (!Texto(item, c).empty()) return;
  // The asset data are typed on a stored item.
  Grava();
  // The save may leave the row out of edit state, and the inputs of the tab need it there.
  if (!EmEdicao(item)) item->Edit();
}

// The proposal is the highest code of all companies plus one (1 on an empty table); the code is
// checked against the company's own assets when it is left.
db::Value T::ProximoCodigoBem() const {
  // With no assets MAX is null, and null plus 1 is null too, so the count is tested first and
  // gives 1. With the codes 1, 2 and 7 the proposal is 8: gaps are not filled.
  return Base().QueryValue("SELECT DECODE(COUNT(CODIGO_BEM),0,1,MAX(CODIGO_BEM)+1) PROXIMO FROM TALVO_FIS.BEM");
}

void T::DBEdit34Enter(ui::Component*) {
  db::DataSet* item = MainTable;
  // A code that is already shown is kept; the proposal is made for an empty input.
  if (!item || !DBEdit34->Text().empty()) return;
  // A proposal: the code is settled when the item is saved.
  if (EmEdicao(item)) {
    item->FieldByName("CODIGO_BEM_INICIAL").SetValue(ProximoCodigoBem());
    DBEdit34->Refresh();
  }
  codBemNew = DBEdit34->Text();
}

void T::DBEdit34Exit(ui::Component*) {
  db::DataSet* item = MainTable;
  if (!item) return;
  DBEdit34->UpdateRecord();
  codBemNew = Texto(item, "CODIGO_BEM_INICIAL");
  // NVL brings in the assets that have no item: compared directly, null <> 500 is not true and
  // they would be left out, while -1 <> 500 counts them. The item's own assets are excluded, so
  // its stored code is not reported as taken. An empty code binds null, matches no row and passes.
  const db::Value usados = Base().QueryValue(
      "SELECT /*PRG# 1757*/ COUNT(1) QUANTIDADE FROM TALVO_FIS.BEM WHERE CODIGO_BEM = :codigo"
      " AND NVL(SEQUENCIAL_ITEM_ENTRADA, -1) <> :item AND CODIGO_EMPRESA = :empresa",
      {{"codigo", Inteiro(codBemNew)}, {"item", Num(item, "SEQUENCIAL_ITEM_ENTRADA")},
       {"empresa", Valor(Nota(), "CODIGO_EMPRESA")}});
  if (Num(usados) > 0) {
    ui::MessageDlg("O Código do Bem informado já existe! Por favor verifique", ui::mtInformation, ui::mbOK);
    if (DBEdit34->CanFocus()) DBEdit34->SetFocus();
    // Abort ends the exit here, so the refused code is not saved by the lines below.
    ui::Abort();
  }
  // On a stored item a new code is saved at once and the series grid is read again, since it shows
  // the codes per unit. A row still being inserted waits for its own save.
  if (codBemOld != codBemNew && item->State() == db::DataSetState::Edit) {
    GravaItemBem();
    AbreSeriePlaca();
  }
}

// --- the quiet write and the assets ---------------------------------------------------------------

void T::GravaItemBem() {
  db::DataSet* item = MainTable;
  if (!item || !Cabecalho) return;
  const double ciap = Num(item, "VALOR_BASE_CIAP_BEM"), unitario = Num(item, "VALOR_UNITARIO_ITEM");
  // The credit has to be below the unit value: 120.00 or 100.00 against 100.00 is refused, 99.99
  // passes. The second condition lets an item with 0 in both through. The check stands before the
  // handlers are taken off, so the Abort has nothing to restore.
  if (ciap >= unitario && ciap > 0) {
    ui::MessageDlg("ATENÇÃO! O valor ICMS unitário do CIAP " + db::FormatFloat("#,##0.00", ciap) +
                       " (Aba Patrimônio) deve ser menor que o valor unitário do item " +
                       db::FormatFloat("#,##0.00", unitario),
                   ui::mtError, ui::mbOK);
    ui::Abort();
  }
  // The row's own post handlers are taken off so that this post does not start the screen's normal
  // saving steps. Both ways out below put them back; an exit added in between must do the same, or
  // later saves would run without them.
  auto antes = item->BeforePost;
  auto depois = item->AfterPost;
  item->BeforePost = nullptr;
  item->AfterPost = nullptr;
  try {
    if (EmEdicao(item)) {
      // With BeforePost detached, the preparation of the row is called here explicitly, while the
      // row can still be changed.
      Cabecalho->BeforePostItemEntrada();
      item->Post();
    }
    db::Database& banco = DataModule_Library->Database1;
    const bool propria = !banco.InTransaction();
    if (propria) banco.StartTransaction();
    try {
      // The item row goes first and its assets second, in one transaction: the package receives
      // just the item's key and has to find the new values in the table. If the assets fail, the
      // row is undone with them.
      item->ApplyUpdates();
      GravaBensItem(false);
      if (propria) banco.Commit();
    } catch (...) {
      if (propria && banco.InTransaction()) banco.Rollback();
      throw;
    }
    // The order counts: the cache is marked as written after the commit, and the code is then
    // re-read while the row is in browse state, which RelerCodigoBemInicial requires. Edit comes
    // last.
    item->CommitUpdates();
    RelerCodigoBemInicial();
  } catch (...) {
    item->BeforePost = antes;
    item->AfterPost = depois;
    // After a failure the row returns to edit state so that the user can correct it, and the error
    // goes on to the caller.
    if (!EmEdicao(item)) item->Edit();
    throw;
  }
  item->BeforePost = antes;
  item->AfterPost = depois;
  // The method leaves the row in edit state even if it was not being edited on the call. Callers
  // such as cbGerarCIAPClick write fields right after it.
  if (!EmEdicao(item)) item->Edit();
}

void T::GravaBensItem(bool inserido) {
  // A new item has its assets created, an existing one has them updated. GravaItemBem passes
  // false.
  if (inserido)
    GerarBem();
  else
    atualizaDadosBemPatrimonio();
}

bool T::GerarBem() {
  db::DataSet* item = MainTable;
  if (!item || controle_patrimonial != 1 || (vOperacaoControlePatrimonial != "A" && vOperacaoControlePatrimonial != "T"))
    return true;
  // With none of the four descriptive fields filled and CIAP not asked for, there is nothing to
  // register and the item is saved without assets. One of them is enough to go on.
  if (Texto(item, "DESCRICAO_BEM").empty() && Texto(item, "ID_CATEGORIA_BEM").empty() &&
      Texto(item, "CODIGO_MARCA_BEM").empty() && Texto(item, "CODIGO_MODELO_BEM").empty() &&
      Num(item, "GERAR_CIAP_BEM") != 1)
    return true;
  try {
    db::Connection& c = Base();
    // The three calls run in this order on the same item key and within the caller's transaction;
    // no commit is made here. An error from any of them leaves through the catch, so the method
    // returns nothing but true.
    const db::Value seq = Valor(item, "SEQUENCIAL_ITEM_ENTRADA");
    c.ExecuteWith("BEGIN TALVO_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA_BEM(:SEQUENCIAL_ITEM_ENTRADA, :QUANTIDADE_NEW); END;",
                  {{"SEQUENCIAL_ITEM_ENTRADA", seq}, {"QUANTIDADE_NEW", Valor(item, "QUANTIDADE_UND")}});
    c.ExecuteWith("BEGIN TALVO_MAT.PKG_ITEM_ENTRADA.EXCLUIR_BEM(:SEQUENCIAL_ITEM_ENTRADA); END;",
                  {{"SEQUENCIAL_ITEM_ENTRADA", seq}});
    // The assets and their codes, settled under the asset table's lock in this transaction.
    const char* const nomes[] = {"SEQUENCIAL_NOTA_ENTRADA", "QUANTIDADE_UND", "SEQUENCIAL_ITEM_ENTRADA", "DESCRICAO_BEM",
                                 "COMPLEMENTO_BEM", "ID_CATEGORIA_BEM", "ID_MARCA_BEM", "ID_MODELO_BEM",
                                 "VALOR_UNITARIO_ITEM", "VALOR_BASE_DEPRECIACAO_BEM", "VIDA_UTIL_BEM",
                                 "TAXA_DEPRECIACAO_BEM", "VALOR_DEPRECIACAO_ACUMULADA", "CODIGO_OBJETO_CUSTO_BEM",
                                 "ID_LOCAL_BEM", "RESPONSAVEL_BEM", "ID_BEM", "OBSERVACAO_LOCAL_BEM",
                                 "CODIGO_BEM_INICIAL", "VALOR_BASE_CIAP_BEM", "CREDITA_PIS", "ALIQUOTA_PERCENTUAL_PIS",
                                 "CREDITA_COFINS", "ALIQUOTA_PERCENTUAL_COFINS", "ID_AGREGADO",
                                 "NUMERO_PARCELA_CIAP_BEM", "VALOR_ORIGINAL_CIAP_BEM"};
    std::string sql = "BEGIN TALVO_MAT.PKG_ITEM_ENTRADA.INCLUIR_BEM(";
    db::Params p;
    // The names become :P0 to :P26 and are passed by position, so the order of the list above is
    // the order of the procedure's parameters. A field added or moved there must match the
    // procedure, since the field names never reach the database.
    for (size_t i = 0; i < std::size(nomes); ++i) {
      sql += std::string(i ? ", :" : ":") + "P" + std::to_string(i);
      p.push_back({"P" + std::to_string(i), Valor(item, nomes[i])});
    }
    c.ExecuteWith(sql + "); END;", p);
  } catch (...) {
    // The grid is read again on failure too, so it does not go on showing rows from before the
    // attempt.
    AbreSeriePlaca();
    throw;
  }
  AbreSeriePlaca();
  return true;
}

void T::atualizaDadosBemPatrimonio() {
  db::DataSet* item = MainTable;
  // A return from repair ("R") does not pass: its asset is chosen, not made from the item, and
  // this method leaves it alone.
  if (!item || controle_patrimonial != 1 || (vOperacaoControlePatrimonial != "A" && vOperacaoControlePatrimonial != "T"))
    return;
  // Every asset of the item takes its changes (new units or code: made again).
  Base().ExecuteWith("BEGIN TALVO_MAT.PKG_ITEM_ENTRADA.ATUALIZAR_BEM_ITEM(:SEQUENCIAL_ITEM_ENTRADA); END;",
                     {{"SEQUENCIAL_ITEM_ENTRADA", Valor(item, "SEQUENCIAL_ITEM_ENTRADA")}});
}

void T::RelerCodigoBemInicial() {
  db::DataSet* item = MainTable;
  // A row in edit state is left alone, because refreshing it would overwrite what is being typed.
  if (!item || item->State() != db::DataSetState::Browse || item->IsEmpty()) return;
  const db::Value lido =
      Base().QueryValue("SELECT CODIGO_BEM_INICIAL FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = :i",
                        {{"i", Valor(item, "SEQUENCIAL_ITEM_ENTRADA")}});
  db::Field& campo = item->FieldByName("CODIGO_BEM_INICIAL");
  // If the proposal was 501 and the save took 503, the method goes on to replace it. An equal
  // code, or none stored, leaves the row as it is.
  if (lido.IsNull() || (!campo.IsNull() && Num(lido) == Num(campo.Value()))) return;
  // The code the save took replaces the proposal, with the row marked as written.
  std::vector<db::Value> valores;
  // RefreshRecord gets one value for each data field in field order, so calculated and lookup
  // fields are skipped and the other values are handed back unchanged. A value too many would
  // shift those after it.
  for (int i = 0; i < item->FieldCount(); ++i) {
    db::Field& f = item->Fields(i);
    if (f.Kind() != db::FieldKind::Data) continue;
    valores.push_back(&f == &campo ? lido : f.Value());
  }
  item->RefreshRecord(valores);
  codBemOld = codBemNew = lido.AsString();
}

void T::AbreSeriePlaca() {
  // The query is closed first so that reopening it runs with the current item's key.
  Q_SeriePlaca.Close();
  Q_SeriePlaca.ParamByName("SEQUENCIAL_ITEM_ENTRADA").SetValue(Valor(MainTable, "SEQUENCIAL_ITEM_ENTRADA"));
  Q_SeriePlaca.Open();
}

void T::Base_Depreciacao_Bem() {
  db::DataSet* item = MainTable;
  if (!item || controle_patrimonial != 1 || !EmEdicao(item)) return;
  // The base is kept when it is not 0 and none of the four pairs (unit value, quantity, CIAP
  // credit, average cost) differs. A base typed by the user thus survives until one of these
  // changes.
  if (Num(item, "VALOR_BASE_DEPRECIACAO_BEM") != 0 && valor_unitario_Old == valor_unitario_new &&
      quantidade_Old == quantidade_new && valorBaseCiapOld == valorBaseCiapNew &&
      Custo_medio_unit_old == Custo_medio_unit_new)
    return;
  // The credit is not depreciated: a unit value of 1000.00 with a credit of 180.00 gives a base of
  // 820.00.
  item->FieldByName("VALOR_BASE_DEPRECIACAO_BEM")
      .SetValue(db::Value(Redonda(Num(item, "VALOR_UNITARIO") - Num(item, "VALOR_BASE_CIAP_BEM"), 2)));
}

// --- pages ------------------------------------------------------------------------------------------

void T::pcPatrimonioChange(ui::Component*) {
  db::DataSet* item = MainTable;
  if (!item) return;
  const bool fechada = Texto(Nota(), "SITUACAO") == "F";
  if (pcPatrimonio->ActivePage() == tsSeriePlaca) {
    AbreSeriePlaca();
    // No rows means that the assets have not been made yet, so the item is saved and the grid read
    // again. A row that is not being edited is left as found and the grid stays empty.
    if (Q_SeriePlaca.IsEmpty() && EmEdicao(item)) {
      GravaItemBem();
      AbreSeriePlaca();
    }
    dbgSeriePlaca->SetReadOnly(fechada);
  } else if (pcPatrimonio->ActivePage() == tsCiap) {
    // The instalment value can be typed for a transfer on an invoice that is not closed; otherwise
    // the column is read-only.
    cxgCiap->Columns()[3]->SetReadOnly(!(!fechada && vOperacaoControlePatrimonial == "T"));
  }
}

// --- exits and lookups -----------------------------------------------------------------------------

void T::DBEdit29Exit(ui::Component*) {
  db::DataSet* item = MainTable;
  if (!item) return;
  DBEdit29->UpdateRecord();
  if (Texto(item, "CODIGO_BEM").empty()) return;
  Q_Bem.Close();
  // Company and code together identify the asset, as codes repeat across companies. Text that is
  // not a number binds null and finds nothing.
  Q_Bem.ParamByName("CODIGO_BEM").SetValue(Inteiro(Texto(item, "CODIGO_BEM")));
  Q_Bem.ParamByName("CODIGO_EMPRESA").SetValue(Valor(Nota(), "CODIGO_EMPRESA"));
  Q_Bem.Open();
  if (Q_Bem.IsEmpty() || !EmEdicao(item)) return;
  // A return from repair: the item takes the asset's data.
  const struct {
    const char* bem;
    const char* item;
  } copia[] = {{"DESCRICAO", "DESCRICAO_BEM"},
               {"ID_BEM", "ID_BEM"},
               {"COMPLEMENTO", "COMPLEMENTO_BEM"},
               {"ID_CATEGORIA", "ID_CATEGORIA_BEM"},
               {"DESCRICAO_CATEGORIA", "DESC_CATEGORIA"},
               {"ID_MARCA_BEM", "ID_MARCA_BEM"},
               {"CODIGO_MARCA_BEM", "CODIGO_MARCA_BEM"},
               {"DESCRICAO_MARCA", "DESC_MARCA_BEM"},
               {"ID_MODELO_BEM", "ID_MODELO_BEM"},
               {"CODIGO_MODELO_BEM", "CODIGO_MODELO_BEM"},
               {"DESCRICAO_MODELO", "DESC_MODELO_BEM"},
               {"NUMERO_SERIE", "NUMERO_SERIE_BEM"},
               {"VALOR_BASE_DEPRECIACAO", "VALOR_BASE_DEPRECIACAO_BEM"},
               {"VIDA_UTIL", "VIDA_UTIL_BEM"},
               {"TAXA_DEPRECIACAO", "TAXA_DEPRECIACAO_BEM"},
               {"VALOR_DEPRECIACAO_ACUMULADA", "VALOR_DEPRECIACAO_ACUMULADA"},
               {"CODIGO_OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO_BEM"},
               {"DESCRICAO_OBJETO_CUSTO", "DESC_OBJETO_CUSTO"},
               {"ID_LOCAL", "ID_LOCAL_BEM"},
               {"DESCRICAO_LOCAL", "DESC_LOCAL"},
               {"RESPONSAVEL", "RESPONSAVEL_BEM"}};
  // Values are copied as they are, so an empty column of the asset also empties the item's field.
  for (const auto& k : copia) Poe(item, k.item, Valor(&Q_Bem, k.bem));
}

void T::DBEdit22Exit(ui::Component*) {
  db::DataSet* item = MainTable;
  if (!EmEdicao(item)) return;
  DBEdit22->UpdateRecord();
  auto st = Base().Prepare("select /*PRG #1757*/ calcular_depreciacao, taxa_depreciacao, vida_util, descricao from"
                           " talvo_fis.categoria  where id_categoria = :id_categoria ");
  st.BindAll({{"id_categoria", Valor(item, "ID_CATEGORIA_BEM")}});
  const bool achou = st.Step();
  // An unknown category clears the description and the depreciation flag, so that nothing of the
  // previous category stays beside the new code.
  Poe(item, "DESC_CATEGORIA", achou ? st.Column(3) : db::Value());
  Poe(item, "CALCULAR_DEPRECIACAO", achou ? st.Column(0) : db::Value());
  // Without depreciation the page is hidden and the method stops; the rate and useful life already
  // in the row are not touched.
  if (!achou || Num(st.Column(0)) != 1) {
    TabSheet4->SetTabVisible(false);
    return;
  }
  TabSheet4->SetTabVisible(true);
  PnlPatrimonioDepreciacao->SetVisible(true);
  const double taxa = Num(st.Column(1));
  if (taxa != 0) {
    item->FieldByName("TAXA_DEPRECIACAO_BEM").SetValue(db::Value(taxa));
    // Useful life in years follows from the yearly rate: 20 gives 5, 30 gives 3.33 and is rounded
    // to 3. The division is reached with a rate other than 0.
    item->FieldByName("VIDA_UTIL_BEM").SetValue(db::Value(Redonda(100.0 / taxa, 0)));
  }
  Habilita(DBEdit27, taxa == 0);
  Habilita(DBEdit31, taxa == 0);
}

void T::DBEdit31Exit(ui::Component*) {
  db::DataSet* item = MainTable;
  if (!EmEdicao(item)) return;
  DBEdit31->UpdateRecord();
  const double taxa = Num(item, "TAXA_DEPRECIACAO_BEM");
  // The same rule as for the category's rate, here for a typed one; a rate of 0 gives a life of 0
  // instead of a division by zero.
  item->FieldByName("VIDA_UTIL_BEM").SetValue(db::Value(taxa != 0 ? Redonda(100.0 / taxa, 0) : 0.0));
}

void T::DBEdit25Exit(ui::Component*) {
  db::DataSet* item = MainTable;
  if (!EmEdicao(item)) return;
  DBEdit25->UpdateRecord();
  const db::Value codigo = Inteiro(Texto(item, "CODIGO_MARCA_BEM"));
  if (codigo.IsNull()) return;
  // The internal id is stored beside the typed code because the model is looked up by it. The
  // brand therefore has to be settled before the model.
  Poe(item, "ID_MARCA_BEM", BuscaCampo("TALVO_FIS.MARCA_BEM", "ID_MARCA_BEM", "CODIGO_MARCA_BEM", codigo));
  Poe(item, "DESC_MARCA_BEM", BuscaCampo("TALVO_FIS.MARCA_BEM", "DESCRICAO", "CODIGO_MARCA_BEM", codigo));
}

// The brand's models: the brand bound; no brand, no model.
static const char* const kSqlModeloMarca =
    "SELECT /*PRG# 1757*/ M.ID_MODELO_BEM, M.DESCRICAO FROM TALVO_FIS.MODELO_BEM M"
    " WHERE M.CODIGO_MODELO_BEM = :codigo AND M.ID_MARCA_BEM = :marca";

void T::DBEdit24Exit(ui::Component*) {
  db::DataSet* item = MainTable;
  if (!EmEdicao(item)) return;
  DBEdit24->UpdateRecord();
  const db::Value codigo = Inteiro(Texto(item, "CODIGO_MODELO_BEM"));
  const db::Value marca = Valor(item, "ID_MARCA_BEM");
  // Without a numeric code or a brand there is nothing to look up, and the model fields stay as
  // they are. A code that the brand does not have clears both id and description below.
  if (codigo.IsNull() || marca.IsNull()) return;
  auto st = Base().Prepare(kSqlModeloMarca);
  st.BindAll({{"codigo", codigo}, {"marca", marca}});
  const bool achou = st.Step();
  Poe(item, "ID_MODELO_BEM", achou ? st.Column(0) : db::Value());
  Poe(item, "DESC_MODELO_BEM", achou ? st.Column(1) : db::Value());
}

void T::DBEdit23Exit(ui::Component*) {
  db::DataSet* item = MainTable;
  if (!EmEdicao(item)) return;
  DBEdit23->UpdateRecord();
  const db::Value codigo = Valor(item, "CODIGO_OBJETO_CUSTO_BEM");
  if (codigo.IsNull()) return;
  Poe(item, "DESC_OBJETO_CUSTO",
      BuscaCampo("TALVO_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO", codigo, "ATIVO = 1"));
}

void T::DBEdit28Exit(ui::Component*) {
  db::DataSet* item = MainTable;
  if (!EmEdicao(item)) return;
  DBEdit28->UpdateRecord();
  const db::Value local = Valor(item, "ID_LOCAL_BEM");
  if (local.IsNull()) return;
  Poe(item, "DESC_LOCAL", BuscaCampo("TALVO_FIS.LOCAL", "DESCRICAO", "ID_LOCAL", local));
}

void T::DBEdit35Exit(ui::Component*) {
  db::DataSet* item = MainTable;
  if (!item) return;
  DBEdit35->UpdateRecord();
  // An emptied code removes the link: the id is cleared with the description, because GerarBem
  // passes ID_AGREGADO to the package and not the code shown.
  if (Texto(item, "CODIGO_AGREGADO").empty()) {
    if (EmEdicao(item)) {
      Poe(item, "DESC_AGREGADO", db::Value());
      Poe(item, "ID_AGREGADO", db::Value());
    }
    return;
  }
  // Q_Bem is shared with DBEdit29Exit, so it is closed and given both parameters again before each
  // use.
  Q_Bem.Close();
  Q_Bem.ParamByName("CODIGO_BEM").SetValue(Inteiro(Texto(item, "CODIGO_AGREGADO")));
  Q_Bem.ParamByName("CODIGO_EMPRESA").SetValue(Valor(Nota(), "CODIGO_EMPRESA"));
  Q_Bem.Open();
  if (Q_Bem.IsEmpty() || !EmEdicao(item)) return;
  Poe(item, "DESC_AGREGADO", Valor(&Q_Bem, "DESCRICAO"));
  Poe(item, "ID_AGREGADO", Valor(&Q_Bem, "ID_BEM"));
}

void T::Escolhe(ui::DBEdit* entrada, const char* campo, const db::Value& escolhido, bool comoTexto,
                void (T::*saida)(ui::Component*)) {
  // A null choice leaves the row untouched and does not put it into edit state.
  if (escolhido.IsNull() || !MainTable) return;
  if (!EmEdicao(MainTable)) MainTable->Edit();
  // Some callers ask for the code as text, others keep the type the search returned; the flag goes
  // with the field being filled.
  MainTable->FieldByName(campo).SetValue(comoTexto ? db::Value(escolhido.AsString()) : escolhido);
  entrada->Refresh();
  // Setting the field by code raises no exit, so the input's own handler is called to fill the
  // description and ids. The responsible person has nothing to look up and passes null.
  if (saida) (this->*saida)(entrada);
}

void T::SpeedButton8Click(ui::Component*) {
  // The focus moves first, so that an input left for this button finishes its own exit before the
  // search opens.
  if (DBEdit29->CanFocus()) DBEdit29->SetFocus();
  Escolhe(DBEdit29, "CODIGO_BEM", Pesquisa(GetApplication(), kSqlBensAtivos, 2, {{"CODIGO_EMPRESA", Valor(Nota(), "CODIGO_EMPRESA")}}), true, &T::DBEdit29Exit);
}

void T::SpeedButton3Click(ui::Component*) {
  if (DBEdit22->CanFocus()) DBEdit22->SetFocus();
  Escolhe(DBEdit22, "ID_CATEGORIA_BEM",
          Pesquisa(GetApplication(), "SELECT /*PRG# 1757*/ C.ID_CATEGORIA \"Categoria\", C.DESCRICAO \"Descrição\" FROM TALVO_FIS.CATEGORIA C",
                   1),
          false, &T::DBEdit22Exit);
}

void T::B_MarcaClick(ui::Component*) {
  if (DBEdit25->CanFocus()) DBEdit25->SetFocus();
  Escolhe(DBEdit25, "CODIGO_MARCA_BEM",
          Pesquisa(GetApplication(), "SELECT /*PRG# 1757*/ C.CODIGO_MARCA_BEM \"Código\", C.DESCRICAO \"Marca\" FROM TALVO_FIS.MARCA_BEM C ",
                   1),
          true, &T::DBEdit25Exit);
}

// The brand's models, the brand bound: without a brand the list is empty.
const char* const T::kSqlModelosMarca =
    "SELECT /*PRG# 1757*/ C.Codigo_Modelo_Bem \"Código\", C.DESCRICAO \"Modelo\" FROM TALVO_FIS.MODELO_BEM C"
    " WHERE c.Id_Marca_Bem = :ID_MARCA_BEM";

void T::SpeedButton4Click(ui::Component*) {
  if (DBEdit24->CanFocus()) DBEdit24->SetFocus();
  Escolhe(DBEdit24, "CODIGO_MODELO_BEM",
          Pesquisa(GetApplication(), kSqlModelosMarca, 1, {{"ID_MARCA_BEM", Valor(MainTable, "ID_MARCA_BEM")}}), true, &T::DBEdit24Exit);
}

void T::SpeedButton7Click(ui::Component*) {
  if (DBEdit23->CanFocus()) DBEdit23->SetFocus();
  Escolhe(DBEdit23, "CODIGO_OBJETO_CUSTO_BEM", Pesquisa(GetApplication(), kSqlObjetosAtivos, 2), false, &T::DBEdit23Exit);
}

void T::SpeedButton5Click(ui::Component*) {
  if (DBEdit28->CanFocus()) DBEdit28->SetFocus();
  // The places of the item's cost object (or of the cost objects of its split), or of none; bound.
  std::string sql = "SELECT /*PRG# 1757*/ L.DESCRICAO \"Local\", L.ID_LOCAL \"Código\" FROM TALVO_FIS.LOCAL L";
  db::Params p;
  // DBEdit23 is enabled for a return from repair, where the item has one cost object. Otherwise
  // the objects come from the stored rows of the split, so a row not yet posted does not widen the
  // list. In both cases places without a cost object are offered too.
  if (DBEdit23->Enabled()) {
    sql += " WHERE ((L.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO) OR (L.CODIGO_OBJETO_CUSTO IS NULL)) ";
    p.push_back({"CODIGO_OBJETO_CUSTO", Valor(MainTable, "CODIGO_OBJETO_CUSTO_BEM")});
  } else {
    sql += " WHERE ((exists (select 1 from talvo_fis.localizacao_bem lb where lb.sequencial_item_entrada ="
           " :SEQUENCIAL_ITEM_ENTRADA and lb.codigo_objeto_custo = l.codigo_objeto_custo) ) or"
           " (L.CODIGO_OBJETO_CUSTO IS NULL)) ";
    p.push_back({"SEQUENCIAL_ITEM_ENTRADA", Valor(MainTable, "SEQUENCIAL_ITEM_ENTRADA")});
  }
  Escolhe(DBEdit28, "ID_LOCAL_BEM", Pesquisa(GetApplication(), sql, 2, p), false, &T::DBEdit28Exit);
}

void T::SpeedButton6Click(ui::Component*) {
  if (DBEdit33->CanFocus()) DBEdit33->SetFocus();
  // Column 2 is the name, so the field receives the employee's name as text and not the code
  // listed beside it.
  Escolhe(DBEdit33, "RESPONSAVEL_BEM",
          Pesquisa(GetApplication(), "SELECT /*PRG# 1757*/ F.ID_FUNCIONARIO \"Código\", F.NOME \"Nome\" FROM TALVO_RH.FUNCIONARIO F ", 2),
          true, nullptr);
}

void T::SpeedButton9Click(ui::Component*) {
  if (DBEdit35->CanFocus()) DBEdit35->SetFocus();
  Escolhe(DBEdit35, "CODIGO_AGREGADO", Pesquisa(GetApplication(), kSqlBensAtivos, 2, {{"CODIGO_EMPRESA", Valor(Nota(), "CODIGO_EMPRESA")}}), true, &T::DBEdit35Exit);
}

// --- the location split ----------------------------------------------------------------------------

void T::SalvaItemAntes() {
  // The split rows refer to the item by its key, so pending changes of the item are saved before
  // the split is changed, and the row is then put back into edit state. A row that is not being
  // edited is skipped.
  if (!EmEdicao(MainTable)) return;
  Grava();
  if (!EmEdicao(MainTable)) MainTable->Edit();
}

void T::b_AdicionaHistoricoClick(ui::Component*) {
  SalvaItemAntes();
  // The query is opened on first use with the current item's key; one already open is not read
  // again.
  if (!Q_Localizacao_Bem.Active()) {
    Q_Localizacao_Bem.ParamByName("SEQUENCIAL_ITEM_ENTRADA").SetValue(Valor(MainTable, "SEQUENCIAL_ITEM_ENTRADA"));
    Q_Localizacao_Bem.Open();
  }
  if (cxGrid1->CanFocus()) cxGrid1->SetFocus();
  Q_Localizacao_Bem.Append();
}

void T::b_ExcluiHistoricoClick(ui::Component*) {
  SalvaItemAntes();
  if (!Q_Localizacao_Bem.Active() || Q_Localizacao_Bem.IsEmpty()) return;
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) Q_Localizacao_Bem.Delete();
}

void T::ObjetoCustoLocalizacaoClick() {
  const db::Value codigo = Pesquisa(GetApplication(), kSqlObjetosAtivos, 2);
  if (codigo.IsNull()) return;
  // A click on the column's button can come while the row is merely shown, and the fields can be
  // written in edit state alone.
  if (!EmEdicao(&Q_Localizacao_Bem)) Q_Localizacao_Bem.Edit();
  Q_Localizacao_Bem.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(codigo);
  Q_Localizacao_Bem.FieldByName("DESCRICAO").SetValue(
      BuscaCampo("TALVO_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO", codigo, "ATIVO = 1"));
}

void T::ConfereLocalizacao() {
  double soma = 0;
  // The walk through the rows would move the user's position and redraw the grid at each step. The
  // bookmark brings the row back, and the controls are enabled after that.
  const db::Bookmark marca = Q_Localizacao_Bem.GetBookmark();
  Q_Localizacao_Bem.DisableControls();
  for (Q_Localizacao_Bem.First(); !Q_Localizacao_Bem.Eof(); Q_Localizacao_Bem.Next())
    soma += Num(&Q_Localizacao_Bem, "QUANTIDADE");
  if (!marca.IsEmpty()) Q_Localizacao_Bem.GotoBookmark(marca);
  Q_Localizacao_Bem.EnableControls();
  qtde_objeto = soma;
  // With a quantity of 10, rows of 6 and 4 pass, while 6 and 5 give 11 and raise the message. A
  // total of 0 is not checked.
  if (soma > 0 && soma > Num(MainTable, "QUANTIDADE_CONVERSAO")) {
    ui::MessageDlg("A soma das quantidades não poderá ultrapassar a quantidade Compra do Item da Nota! ", ui::mtError,
                   ui::mbOK);
    if (cxGrid1->CanFocus()) cxGrid1->SetFocus();
  }
}

// --- CIAP -------------------------------------------------------------------------------------------

void T::cbGerarCIAPClick(ui::Component*) {
  db::DataSet* item = MainTable;
  if (!item) return;
  const bool transferencia = vOperacaoControlePatrimonial == "T";
  // Ticking counts on a row being edited. A ticked box on a row that is just shown takes the other
  // branch, where the controls are hidden and the test of Tag and edit state protects the stored
  // values.
  if (cbGerarCIAP->Checked() && EmEdicao(item)) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{lbValorCredito, DBValorCredito, lbValorOriginalCiap,
                                                              dbeValorOriginalCiap, bGerarParcelas})
      c->SetVisible(true);
    cxgCiap->SetEnabled(true);
    for (ui::Control* c : std::initializer_list<ui::Control*>{lbNumeroParcela, cbNumeroParcela, lbValorParcela,
                                                              edtValorParcela})
      c->SetVisible(transferencia);
    // The loop above has shown the original value for both operations; these lines hide it again
    // unless the item is a transfer.
    lbValorOriginalCiap->SetVisible(transferencia);
    dbeValorOriginalCiap->SetVisible(transferencia);
    cxgCiap->Columns()[3]->SetReadOnly(!transferencia);
    // An acquisition has a fixed 48 instalments and no input for the number. For a transfer the
    // number is emptied and the user has to choose it; bGerarParcelasClick refuses to go on
    // without one.
    item->FieldByName("NUMERO_PARCELA_CIAP_BEM").SetValue(transferencia ? db::Value() : db::Value(48));
    AbreCiap();
  } else {
    for (ui::Control* c : std::initializer_list<ui::Control*>{lbValorCredito, DBValorCredito, lbNumeroParcela,
                                                              cbNumeroParcela, lbValorParcela, edtValorParcela,
                                                              lbValorOriginalCiap, dbeValorOriginalCiap, bGerarParcelas})
      c->SetVisible(false);
    edtValorParcela->SetValue(0);
    if (cbGerarCIAP->Tag == 1 && EmEdicao(item)) {
      // CIAP switched off: the item without credit, its instalments gone.
      item->FieldByName("GERAR_CIAP_BEM").SetValue(db::Value(0));
      // The old credit is taken before the field is zeroed. With 180 before and 0 after, the pair
      // differs, and Base_Depreciacao_Bem at the end raises the base back to the full unit value.
      valorBaseCiapOld = Num(item, "VALOR_BASE_CIAP_BEM");
      item->FieldByName("VALOR_BASE_CIAP_BEM").SetValue(db::Value(0));
      valorBaseCiapNew = 0;
      item->FieldByName("VALOR_ORIGINAL_CIAP_BEM").SetValue(db::Value(0));
      item->FieldByName("NUMERO_PARCELA_CIAP_BEM").SetValue(db::Value(0));
      // The item is saved with its zeros before the instalments are deleted. If the save is
      // refused, the exception leaves the method and the instalments stay.
      GravaItemBem();
      excluirCiapItem(Num(item, "SEQUENCIAL_ITEM_ENTRADA"));
    }
    Q_CiapBem.Close();
    cxgCiap->SetEnabled(false);
  }
  if (EmEdicao(item)) Base_Depreciacao_Bem();
}

void T::AbreCiap() {
  Q_CiapBem.Close();
  // The query takes the invoice's entry date as the acquisition date, together with the item's
  // key.
  Q_CiapBem.ParamByName("SEQUENCIAL_ITEM_ENTRADA").SetValue(Valor(MainTable, "SEQUENCIAL_ITEM_ENTRADA"));
  Q_CiapBem.ParamByName("DATA_AQUISICAO").SetValue(Valor(Nota(), "DATA_ENTRADA"));
  Q_CiapBem.Open();
}

void T::excluirCiapItem(double item) {
  db::Database& banco = DataModule_Library->Database1;
  // Called on its own, the deletion commits by itself; inside an open transaction it stands or
  // falls with the rest.
  const bool propria = !banco.InTransaction();
  if (propria) banco.StartTransaction();
  try {
    Base().ExecuteWith("DELETE FROM TALVO_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA",
                       {{"SEQUENCIAL_ITEM_ENTRADA", db::Value(item)}});
    if (propria) banco.Commit();
  } catch (...) {
    if (propria && banco.InTransaction()) banco.Rollback();
    throw;
  }
}

void T::DBValorCreditoExit(ui::Component*) {
  db::DataSet* item = MainTable;
  if (!EmEdicao(item)) return;
  DBValorCredito->UpdateRecord();
  const double credito = Num(item, "VALOR_BASE_CIAP_BEM");
  // A credit without a number of instalments gets 48, and a credit of 0 loses its number. A credit
  // with a number already chosen, say 24, keeps it.
  if (credito != 0 && Num(item, "NUMERO_PARCELA_CIAP_BEM") == 0)
    item->FieldByName("NUMERO_PARCELA_CIAP_BEM").SetValue(db::Value(48));
  else if (credito == 0)
    item->FieldByName("NUMERO_PARCELA_CIAP_BEM").Clear();
  valorBaseCiapNew = credito;
  // With 48 instalments the original value equals the credit, so it follows each change. With
  // another number it is the user's to fill in.
  if (Num(item, "NUMERO_PARCELA_CIAP_BEM") == 48) item->FieldByName("VALOR_ORIGINAL_CIAP_BEM").SetValue(db::Value(credito));
  // The instalment value belongs to the old credit, so it is reset before anything is derived. For
  // a transfer it is then computed from the number shown in the list; for an acquisition it stays
  // 0 until the instalments are generated.
  if (valorBaseCiapNew != valorBaseCiapOld) {
    edtValorParcela->SetValue(0);
    Base_Depreciacao_Bem();
    if (vOperacaoControlePatrimonial == "T") cbNumeroParcelaChange(cbNumeroParcela);
  }
}

void T::cbNumeroParcelaChange(ui::Component*) {
  db::DataSet* item = MainTable;
  if (!item) return;
  long long parcelas = 0;
  // The blank entry does not convert and counts as 0, which below becomes a null field and an
  // instalment of 0, so the division is never made by zero.
  if (!db::TryStrToInt(cbNumeroParcela->Text(), parcelas)) parcelas = 0;
  if (EmEdicao(item) && cbNumeroParcela->Text() != Texto(item, "NUMERO_PARCELA_CIAP_BEM"))
    item->FieldByName("NUMERO_PARCELA_CIAP_BEM").SetValue(parcelas > 0 ? db::Value(static_cast<int64_t>(parcelas)) : db::Value());
  // A credit of 480 in 24 instalments shows 20; the quotient is not rounded here.
  edtValorParcela->SetValue(parcelas > 0 ? Num(item, "VALOR_BASE_CIAP_BEM") / static_cast<double>(parcelas) : 0);
}

void T::cbNumeroParcelaExit(ui::Component*) {
  db::DataSet* item = MainTable;
  if (!EmEdicao(item)) return;
  const double credito = Num(item, "VALOR_BASE_CIAP_BEM");
  if (Num(item, "NUMERO_PARCELA_CIAP_BEM") != 48) {
    Habilita(dbeValorOriginalCiap, true);
    // An original value equal to the credit is taken as the copy made for 48 instalments and
    // cleared, so that the user enters the real one. A different value was typed and is kept.
    if (Num(item, "VALOR_ORIGINAL_CIAP_BEM") == credito) item->FieldByName("VALOR_ORIGINAL_CIAP_BEM").Clear();
  } else {
    Habilita(dbeValorOriginalCiap, false);
    item->FieldByName("VALOR_ORIGINAL_CIAP_BEM").SetValue(db::Value(credito));
  }
}

void T::bGerarParcelasClick(ui::Component*) {
  db::DataSet* item = MainTable;
  if (!item || controle_patrimonial != 1 || (vOperacaoControlePatrimonial != "A" && vOperacaoControlePatrimonial != "T"))
    return;
  DBValorCredito->UpdateRecord();
  // The number is checked before the save, and because it is above 0 the division further down has
  // a valid divisor.
  if (Num(item, "NUMERO_PARCELA_CIAP_BEM") <= 0) {
    ui::MessageDlg("O número de parcelas do CIAP deve ser informado. Por favor verifique!", ui::mtError, ui::mbOK);
    ui::Abort();
  }
  if (Num(item, "VALOR_BASE_CIAP_BEM") <= 0) {
    ui::MessageDlg("O Valor Crédito do CIAP deve ser maior que zero. Por favor verifique!", ui::mtError, ui::mbOK);
    ui::Abort();
  }
  // The item is saved first so that the package finds the current row and the check of credit
  // against unit value has passed. If it aborts, no instalment is generated.
  GravaItemBem();
  // The input is hidden for an acquisition, so its value is computed anew each time: 960 in 48
  // instalments gives 20. For a transfer a value typed by the user is kept unless it is 0.
  if (edtValorParcela->Value() == 0 || !edtValorParcela->Visible())
    edtValorParcela->SetValue(Num(item, "VALOR_BASE_CIAP_BEM") / Num(item, "NUMERO_PARCELA_CIAP_BEM"));
  db::Database& banco = DataModule_Library->Database1;
  const bool propria = !banco.InTransaction();
  if (propria) banco.StartTransaction();
  try {
    Base().ExecuteWith(
        "BEGIN\n"
        "  TALVO_MAT.PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA(:SEQUENCIAL_ITEM_ENTRADA,\n"
        ":NUMERO_PARCELAS,\n"
        ":VALOR_CREDITO,\n"
        ":VALOR_PARCELA);\n"
        "END;",
        {{"SEQUENCIAL_ITEM_ENTRADA", Valor(item, "SEQUENCIAL_ITEM_ENTRADA")},
         {"NUMERO_PARCELAS", Valor(item, "NUMERO_PARCELA_CIAP_BEM")},
         {"VALOR_CREDITO", Valor(item, "VALOR_BASE_CIAP_BEM")},
         {"VALOR_PARCELA", db::Value(edtValorParcela->Value())}});
    if (propria) banco.Commit();
  } catch (...) {
    if (propria && banco.InTransaction()) banco.Rollback();
    throw;
  }
  // Saved once more so that the item's assets are updated after the instalments exist; the grid is
  // then read from what was stored.
  GravaItemBem();
  AbreCiap();
  // For a transfer the first instalment opens for editing, as its value may be corrected by hand.
  // Posting it writes it at once through the query's AfterPost.
  if (!Q_CiapBem.IsEmpty() && vOperacaoControlePatrimonial == "T") Q_CiapBem.Edit();
}
