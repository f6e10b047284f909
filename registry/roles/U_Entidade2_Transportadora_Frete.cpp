// The carrier form's freight tabs: "Frete Compra" (the purchase-freight
// method, the CTRC the freight closing generates with its species, series,
// category and natures, the apportionment among companies) and the page
// "Frete" of "Frete Venda" (the sale-freight methods per company, the
// monitoring fee, the e-mail to the carrier).
#include <tuple>

#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/ClienteTela.h"
#include "registry/roles/U_Entidade2_Fornecedor.h"
#include "registry/roles/U_Entidade2_Transportadora.h"

using cliente_tela::Botao;
using cliente_tela::Coluna;
using cliente_tela::Edit;
using cliente_tela::EmBranco;
using cliente_tela::Item;
using cliente_tela::Rotulo;
using cliente_tela::Texto;

namespace {

// A plain SQL comment, spliced in right after SELECT in the queries written here; it has no effect
// on the rows returned. The text that follows it must begin with a space.
const char* const kPRG = "/*PRG # 4372*/";

// The session of the shared data module, for queries that go straight to the database and not
// through one of the form's datasets.
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// True while the dataset has a row open for changes. Fields may only be written in one of these
// two states, so the list handlers ask this first.
bool EmEdicao(const db::DataSet& q) {
  return q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert;
}

// Makes sure the list has a row that can be written to. A row already being edited or inserted is
// left alone, so calling this repeatedly loses nothing. An empty list has no row to edit, so it
// gets a new one, and the list's AfterInsert then fills in the key and the carrier.
void EditaLista(db::Query& q) {
  if (!EmEdicao(q)) {
    if (q.IsEmpty())
      q.Insert();
    else
      q.Edit();
  }
}

// Grid columns of the lists: the key and the carrier are set by the form.
std::string Campos(std::initializer_list<const char*> nomes, const char* prefixo, const char* separador) {
  // The separator goes in only once something has been written, so there is none at either end.
  // For the names A and B with prefix ":" and separator ", " the result is ":A, :B"; an empty list
  // gives an empty string.
  std::string s;
  for (const char* n : nomes) s += std::string(s.empty() ? "" : separador) + prefixo + n;
  return s;
}

}  // namespace

// --- layout ------------------------------------------------------------------------------------

void TF_Entidade2_Transportadora::CriaFreteCompra() {
  QWidget* p = tsFreteCompra;
  // Builds one "code, search button, description" row and hands the three controls back through
  // the reference parameters, so the form's members are set here. The positions derive from x and
  // y: with 8, 8 the label sits at (8, 8), the edit at (8, 24), the button at (80, 24) and the
  // description at (106, 24).
  auto linha = [&](const char* rot, const char* nomeEdit, const char* campo, const char* nomeBotao, const char* nomeTexto,
                   const char* campoTexto, int x, int y, ui::DBEdit*& e, ui::SpeedButton*& b, ui::DBText*& t) {
    Rotulo(this, p, std::string("lb") + nomeEdit, rot, x, y, 260);
    e = Edit(this, p, nomeEdit, &DsqryTransportadora, campo, x, y + 16, 70);
    b = Botao(this, p, nomeBotao, "...", x + 72, y + 16);
    t = Texto(this, p, nomeTexto, &DsqryTransportadora, campoTexto, x + 98, y + 16, 300);
  };
  // The description is a field of the carrier query too. Nothing refreshes it by itself when the
  // code changes; the exit handler of the edit does that.
  linha("Método de Cálculo", "DBEdit2", "ID_CALCULO_FRETE_COMPRA", "b_calculo_frete1", "lbCalculoFreteCompra",
        "DESCRICAO_CALCULO_FRETE_COMPRA", 8, 8, DBEdit2, b_calculo_frete1, lbCalculoFreteCompra);
  DBCheckBox1 = new ui::DBCheckBox(this, "DBCheckBox1", p);
  DBCheckBox1->SetCaption("Gerar CTRC no Fechamento do Frete");
  DBCheckBox1->SetBounds(8, 56, 300, 18);
  DBCheckBox1->SetField(ui::BindField(&DsqryTransportadora, "GERA_CTRC"));
  Rotulo(this, p, "lbEspecie", "Espécie", 8, 80);
  edtEspecie = Edit(this, p, "edtEspecie", &DsqryTransportadora, "ESPECIE", 8, 96, 70);
  edtEspecie->SetCharCase(ui::CharCase::Upper);
  Rotulo(this, p, "lbSerie", "Série", 90, 80);
  edtSerie = Edit(this, p, "edtSerie", &DsqryTransportadora, "SERIE", 90, 96, 50);
  linha("Categoria Nota Entrada", "DBEdit5", "SEQUENCIAL_CATEGORIA_ENTRADA", "b_categoria", "lbCategoria",
        "DESCRICAO_CATEGORIA", 8, 124, DBEdit5, b_categoria, lbCategoria);
  linha("Natureza Operação Dentro do Estado", "DBEdit6", "NATUREZA_OPERACAO_DE", "b_natureza_de", "lbNaturezaDE",
        "NOME_NATUREZA_DE", 8, 168, DBEdit6, b_natureza_de, lbNaturezaDE);
  linha("Natureza Operação Fora do Estado", "DBEdit7", "NATUREZA_OPERACAO_FE", "b_natureza_fe", "lbNaturezaFE",
        "NOME_NATUREZA_FE", 8, 212, DBEdit7, b_natureza_fe, lbNaturezaFE);
  auto* g = new ui::GroupBox(this, "gbRateio", p);
  g->SetCaption("Rateio do Valor do Frete de Compra");
  g->SetBounds(8, 262, 560, 220);
  b_adiciona_rateio = Botao(this, g, "b_adiciona_rateio", "Adiciona", 460, 24, 90);
  b_exclui_rateio = Botao(this, g, "b_exclui_rateio", "Exclui", 460, 52, 90);
  DBGrid1 = new ui::GridTableView(this, "DBGrid1", g);
  DBGrid1->SetBounds(8, 20, 444, 192);
  // The order of these columns is relied on elsewhere: the post check and the column exit move the
  // focus by index, with 0 for the company, 2 and 4 for the two species and 3 for the second
  // percentage. Adding or moving a column means changing those indexes as well.
  Coluna(this, DBGrid1, "CODIGO_EMPRESA", "Empresa", 70);
  Coluna(this, DBGrid1, "PERCENTUAL1", "% ", 70);
  Coluna(this, DBGrid1, "CODIGO_ESPECIE1", "Espécie", 80);
  Coluna(this, DBGrid1, "PERCENTUAL2", "%", 70);
  Coluna(this, DBGrid1, "CODIGO_ESPECIE2", "Espécie", 80);
  DBGrid1->SetDataSource(&DS_Rateio);
  {
    auto* m = cliente_tela::Menu(this, DBGrid1, "pmRateio");
    Item(*this, m, "Adiciona1Rateio", "&Adiciona", "Ins", b_adiciona_rateio);
    Item(*this, m, "Exclui1Rateio", "&Exclui", "Ctrl+Del", b_exclui_rateio);
  }
  b_calculo_frete1->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::b_calculo_frete1Click);
  DBEdit2->OnExit = ui::Handler(this, &TF_Entidade2_Transportadora::DBEdit2Exit);
  DBCheckBox1->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::DBCheckBox1Click);
  b_categoria->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::b_categoriaClick);
  DBEdit5->OnExit = ui::Handler(this, &TF_Entidade2_Transportadora::DBEdit5Exit);
  b_natureza_de->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::b_natureza_deClick);
  b_natureza_fe->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::b_natureza_feClick);
  DBEdit6->OnExit = ui::Handler(this, &TF_Entidade2_Transportadora::DBEdit6Exit);
  DBEdit7->OnExit = ui::Handler(this, &TF_Entidade2_Transportadora::DBEdit7Exit);
  b_adiciona_rateio->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::b_adiciona_rateioClick);
  b_exclui_rateio->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::b_exclui_rateioClick);
  // The grid events carry more arguments than the handlers need, so these lambdas pass on just the
  // column and, for the keyboard, the key by reference.
  DBGrid1->OnColExit = [this](ui::GridView*, ui::GridColumn* c) { DBGrid1ColExit(c); };
  DBGrid1->OnEditKeyDown = [this](ui::GridView*, ui::GridColumn* c, int& key, int) { DBGrid1KeyDown(c, key); };
}

void TF_Entidade2_Transportadora::CriaFreteVenda() {
  QWidget* p = tsFrete;
  auto* g = new ui::GroupBox(this, "gbFreteVenda", p);
  g->SetCaption("Métodos de Cálculo por Empresa");
  g->SetBounds(8, 4, 860, 200);
  b_adiciona = Botao(this, g, "b_adiciona", "Adiciona", 760, 20, 90);
  b_modifica = Botao(this, g, "b_modifica", "Modifica", 760, 48, 90);
  b_exclui = Botao(this, g, "b_exclui", "Exclui", 760, 76, 90);
  DBGrid2 = new ui::GridTableView(this, "DBGrid2", g);
  DBGrid2->SetBounds(8, 18, 744, 156);
  // The last member of each tuple decides two things at once: a column with a button is a code the
  // clerk may type or search for, and one without is a read-only name that the lookups fill in.
  for (auto [campo, titulo, largura, botao] :
       {std::tuple{"CODIGO_EMPRESA", "Empresa", 60, true}, std::tuple{"NOME_EMPRESA", "Nome", 170, false},
        std::tuple{"ID_CALCULO_FRETE", "Método Cálculo", 90, true},
        std::tuple{"DESCRICAO_CALCULO_FRETE", "Descrição", 150, false},
        std::tuple{"ID_CALCULO_TRANSBORDO", "Método Transbordo", 100, true},
        std::tuple{"DESCRICAO_CALCULO_TRANSBORDO", "Descrição Cálculo Transbordo", 170, false}}) {
    auto* c = Coluna(this, DBGrid2, campo, titulo, largura);
    c->HasButton = botao;
    c->SetReadOnly(!botao);
    if (botao) c->OnButtonClick = [this](ui::GridColumn* col) { DBGrid2EditButtonClick(col); };
  }
  DBGrid2->SetDataSource(&DS_FreteVenda);
  lbDicaFreteVenda = Rotulo(this, g, "lbDicaFreteVenda", " ", 8, 178, 400);
  {
    auto* m = cliente_tela::Menu(this, DBGrid2, "pmFreteVenda");
    Item(*this, m, "Adiciona1FreteVenda", "&Adiciona", "Ins", b_adiciona);
    Item(*this, m, "Modifica1FreteVenda", "&Modifica", "Alt+Enter", b_modifica);
    Item(*this, m, "Exclui1FreteVenda", "&Exclui", "Ctrl+Del", b_exclui);
  }
  cbAceitaObsSubcontrato = new ui::DBCheckBox(this, "cbAceitaObsSubcontrato", p);
  cbAceitaObsSubcontrato->SetCaption("Aceita Observação de Subcontrato");
  cbAceitaObsSubcontrato->SetBounds(8, 212, 300, 18);
  cbAceitaObsSubcontrato->SetField(ui::BindField(&DsqryTransportadora, "ACEITA_OBS_SUBCONTRATO"));
  gbMonitoramento = new ui::GroupBox(this, "gbMonitoramento", p);
  gbMonitoramento->SetCaption("Monitoramento");
  gbMonitoramento->SetBounds(8, 236, 560, 120);
  QWidget* m = gbMonitoramento;
  CbDescontarTaxaMonitoramento = new ui::DBCheckBox(this, "CbDescontarTaxaMonitoramento", m);
  CbDescontarTaxaMonitoramento->SetCaption("Descontar Taxa de Monitoramento");
  CbDescontarTaxaMonitoramento->SetBounds(8, 20, 260, 18);
  CbDescontarTaxaMonitoramento->SetField(ui::BindField(&DsqryTransportadora, "DESCONTAR_TAXA_MONITORAMENTO"));
  Rotulo(this, m, "lbTaxaMonitoramento", "Taxa de Monitoramento a Descontar", 8, 44, 220);
  edtTaxaMonitoramento = Edit(this, m, "edtTaxaMonitoramento", &DsqryTransportadora, "TAXA_MONITORAMENTO", 8, 60, 120);
  rgFormaDesconto = new ui::DBRadioGroup(this, "rgFormaDesconto", m);
  rgFormaDesconto->SetCaption("Forma de Desconto");
  rgFormaDesconto->SetItems({"Romaneio", "Pedido"});
  // The stored values run parallel to the captions above, so "Romaneio" is saved as R and "Pedido"
  // as P. Both lists must keep the same order and length.
  rgFormaDesconto->Values = {"R", "P"};
  rgFormaDesconto->SetBounds(240, 16, 150, 64);
  rgFormaDesconto->SetField(ui::BindField(&DsqryTransportadora, "FORMA_DESCONTO"));
  auto* tipos = new ui::GroupBox(this, "gbTiposProdutos", m);
  tipos->SetCaption("Tipos de Produtos");
  tipos->SetBounds(400, 16, 150, 64);
  cbComestivel = new ui::DBCheckBox(this, "cbComestivel", tipos);
  cbComestivel->SetCaption("Comestíveis");
  cbComestivel->SetBounds(8, 18, 130, 18);
  cbComestivel->SetField(ui::BindField(&DsqryTransportadora, "TIPO_COMESTIVEL"));
  cbNaoComestivel = new ui::DBCheckBox(this, "cbNaoComestivel", tipos);
  cbNaoComestivel->SetCaption("Não Comestíveis");
  cbNaoComestivel->SetBounds(8, 40, 130, 18);
  cbNaoComestivel->SetField(ui::BindField(&DsqryTransportadora, "TIPO_NAO_COMESTIVEL"));
  ckbEnviarEmailTransp = new ui::DBCheckBox(this, "ckbEnviarEmailTransp", p);
  ckbEnviarEmailTransp->SetCaption("Enviar email para Transportadora");
  ckbEnviarEmailTransp->SetBounds(8, 366, 260, 18);
  ckbEnviarEmailTransp->SetField(ui::BindField(&DsqryTransportadora, "ENVIAR_EMAIL_TRANSPORTADORA"));
  Rotulo(this, p, "lbAutoTexto", "Auto Texto", 8, 388);
  edtAutoTextoTransp = Edit(this, p, "edtAutoTextoTransp", &DsqryTransportadora, "ID_AUTO_TEXTO", 8, 404, 70);
  btnAutoTextoTransp = Botao(this, p, "btnAutoTextoTransp", "...", 80, 404);
  lbAutoTextoTransp = Rotulo(this, p, "lbAutoTextoTransp", "", 106, 408, 400);

  b_adiciona->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::b_adicionaClick);
  b_modifica->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::b_modificaClick);
  b_exclui->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::b_excluiClick);
  // This event hands over the component and not the column, so the column being entered is asked
  // of the grid itself.
  DBGrid2->OnColEnter = [this](ui::Component*) { DBGrid2ColEnter(DBGrid2->FocusedColumn()); };
  DBGrid2->OnColExit = [this](ui::GridView*, ui::GridColumn* c) { DBGrid2ColExit(c); };
  // F3 does the same as the button in the cell. Other keys pass through untouched.
  DBGrid2->OnEditKeyDown = [this](ui::GridView*, ui::GridColumn* c, int& key, int) {
    if (key == Qt::Key_F3) DBGrid2EditButtonClick(c);
  };
  CbDescontarTaxaMonitoramento->OnClick =
      ui::Handler(this, &TF_Entidade2_Transportadora::CbDescontarTaxaMonitoramentoClick);
  ckbEnviarEmailTransp->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::ckbEnviarEmailTranspClick);
  btnAutoTextoTransp->OnClick = ui::Handler(this, &TF_Entidade2_Transportadora::btnAutoTextoTranspClick);
  edtAutoTextoTransp->OnExit = ui::Handler(this, &TF_Entidade2_Transportadora::edtAutoTextoTranspExit);
}

void TF_Entidade2_Transportadora::CriaListasFrete() {
  // With cached updates a posted or deleted row stays in memory until it is applied, which the
  // AfterPost and AfterDelete handlers below do at once, row by row. The SELECT is a join, so the
  // update object supplies the statements that write to the one table behind it.
  Q_Rateio_Frete_Compra.SetCachedUpdates(true);
  Q_Rateio_Frete_Compra.SetUpdateObject(&updRateio);
  // The table stores the species by id while the grid shows their codes, hence the two joins to
  // the same species table. They are outer joins because either species may be blank, and an inner
  // join would hide such a row from the list.
  Q_Rateio_Frete_Compra.SQL().SetText(
      std::string("SELECT ") + kPRG +
      " R.ID_RATEIO_VALOR_FRETE_COMPRA, R.SEQUENCIAL_TRANSPORTADORA, R.CODIGO_EMPRESA, R.PERCENTUAL1, R.ESPECIE1,"
      " R.PERCENTUAL2, R.ESPECIE2, E1.CODIGO_ESPECIE CODIGO_ESPECIE1, E2.CODIGO_ESPECIE CODIGO_ESPECIE2"
      " FROM TALVO_VEN.RATEIO_VALOR_FRETE_COMPRA R"
      " LEFT JOIN TALVO_FIN.ESPECIE_TITULO E1 ON E1.SEQUENCIAL_ESPECIE_TITULO = R.ESPECIE1"
      " LEFT JOIN TALVO_FIN.ESPECIE_TITULO E2 ON E2.SEQUENCIAL_ESPECIE_TITULO = R.ESPECIE2"
      " WHERE R.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA ORDER BY R.ID_RATEIO_VALOR_FRETE_COMPRA");
  {
    // The stored columns apart from the key. The joined CODIGO_ESPECIE1 and CODIGO_ESPECIE2 must
    // stay out, as they do not belong to this table. The INSERT and the UPDATE are both built from
    // this one list, so a new column is added here and in the SELECT.
    const auto campos = {"SEQUENCIAL_TRANSPORTADORA", "CODIGO_EMPRESA", "PERCENTUAL1", "ESPECIE1", "PERCENTUAL2", "ESPECIE2"};
    std::string sets;
    // Builds the SET clause in the form "CODIGO_EMPRESA = :CODIGO_EMPRESA, PERCENTUAL1 =
    // :PERCENTUAL1", with the comma only between pairs.
    for (const char* c : campos) sets += std::string(sets.empty() ? "" : ", ") + c + " = :" + c;
    updRateio.InsertSQL.SetText("INSERT INTO TALVO_VEN.RATEIO_VALOR_FRETE_COMPRA (ID_RATEIO_VALOR_FRETE_COMPRA, " +
                                Campos(campos, "", ", ") + ") VALUES (:ID_RATEIO_VALOR_FRETE_COMPRA, " +
                                Campos(campos, ":", ", ") + ")");
    // The key is not in the SET list; it only serves to find the row, through its OLD_ parameter.
    updRateio.ModifySQL.SetText("UPDATE TALVO_VEN.RATEIO_VALOR_FRETE_COMPRA SET " + sets +
                                " WHERE ID_RATEIO_VALOR_FRETE_COMPRA = :OLD_ID_RATEIO_VALOR_FRETE_COMPRA");
    updRateio.DeleteSQL.SetText(
        "DELETE FROM TALVO_VEN.RATEIO_VALOR_FRETE_COMPRA WHERE ID_RATEIO_VALOR_FRETE_COMPRA = :OLD_ID_RATEIO_VALOR_FRETE_COMPRA");
  }
  Q_Rateio_Frete_Compra.AfterOpen = [](db::DataSet& ds) {
    // Lifts the required mark from the fields each time the list opens, so that missing values are
    // judged by BeforePost, with its own messages and focus.
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
    // Shows up to three decimals and no trailing zeros, so 12.5 appears as 12.5 and 100 as 100.
    // Three decimals is also the precision in which the post check adds them up.
    for (const char* c : {"PERCENTUAL1", "PERCENTUAL2"}) ds.FieldByName(c).DisplayFormat = "0.###";
  };
  Q_Rateio_Frete_Compra.AfterInsert = [this](db::DataSet& ds) {
    // The key is drawn from the sequence as soon as the row is created, so a row that is cancelled
    // afterwards leaves a gap in the numbering.
    ds.FieldByName("ID_RATEIO_VALOR_FRETE_COMPRA").SetAsFloat(ProximaSequencia("TALVO_VEN.SQ_RATEIO_VALOR_FRETE_COMPRA"));
    // Ties the row to the carrier on screen. The carrier must have its key by now, which is why
    // the add button saves a new carrier first.
    ds.FieldByName("SEQUENCIAL_TRANSPORTADORA").SetValue(F("SEQUENCIAL_TRANSPORTADORA").Value());
    // A new row starts with the whole freight on the first species. 100 and 0 add up to exactly
    // the limit, so to use the second percentage the clerk has to lower the first.
    ds.FieldByName("PERCENTUAL1").SetAsInteger(100);
    ds.FieldByName("PERCENTUAL2").SetAsInteger(0);
  };
  Q_Rateio_Frete_Compra.BeforePost = [this](db::DataSet& ds) { Q_Rateio_Frete_CompraBeforePost(ds); };
  // The cast holds because this handler is attached to a db::Query; a dataset of another type must
  // not share it.
  Q_Rateio_Frete_Compra.AfterPost = [](db::DataSet& ds) { static_cast<db::Query&>(ds).ApplyOrCancelUpdates(); };
  Q_Rateio_Frete_Compra.AfterDelete = [](db::DataSet& ds) { static_cast<db::Query&>(ds).ApplyOrCancelUpdates(); };

  Q_Transportadora_Frete_Venda.SetCachedUpdates(true);
  Q_Transportadora_Frete_Venda.SetUpdateObject(&updFreteVenda);
  // Company and freight method are inner joins, since BeforePost lets no row through without them.
  // The transshipment method is optional, so its join to the same method table is an outer one and
  // the row still shows when it is blank.
  Q_Transportadora_Frete_Venda.SQL().SetText(
      std::string("SELECT ") + kPRG +
      " V.ID_TRANSPORTADORA_FRETE_VENDA, V.SEQUENCIAL_TRANSPORTADORA, V.CODIGO_EMPRESA, V.ID_CALCULO_FRETE,"
      " V.ID_CALCULO_TRANSBORDO, E.RAZAO_SOCIAL NOME_EMPRESA, C.DESCRICAO DESCRICAO_CALCULO_FRETE,"
      " CT.DESCRICAO DESCRICAO_CALCULO_TRANSBORDO"
      " FROM TALVO_VEN.TRANSPORTADORA_FRETE_VENDA V"
      " JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = V.CODIGO_EMPRESA"
      " JOIN TALVO_VEN.CALCULO_FRETE C ON C.ID_CALCULO_FRETE = V.ID_CALCULO_FRETE"
      " LEFT JOIN TALVO_VEN.CALCULO_FRETE CT ON CT.ID_CALCULO_FRETE = V.ID_CALCULO_TRANSBORDO"
      " WHERE V.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA ORDER BY V.CODIGO_EMPRESA");
  {
    // Same scheme as the apportionment list: stored columns only, without the key and without the
    // names that come from the joins.
    const auto campos = {"SEQUENCIAL_TRANSPORTADORA", "CODIGO_EMPRESA", "ID_CALCULO_FRETE", "ID_CALCULO_TRANSBORDO"};
    std::string sets;
    for (const char* c : campos) sets += std::string(sets.empty() ? "" : ", ") + c + " = :" + c;
    updFreteVenda.InsertSQL.SetText("INSERT INTO TALVO_VEN.TRANSPORTADORA_FRETE_VENDA (ID_TRANSPORTADORA_FRETE_VENDA, " +
                                    Campos(campos, "", ", ") + ") VALUES (:ID_TRANSPORTADORA_FRETE_VENDA, " +
                                    Campos(campos, ":", ", ") + ")");
    updFreteVenda.ModifySQL.SetText("UPDATE TALVO_VEN.TRANSPORTADORA_FRETE_VENDA SET " + sets +
                                    " WHERE ID_TRANSPORTADORA_FRETE_VENDA = :OLD_ID_TRANSPORTADORA_FRETE_VENDA");
    updFreteVenda.DeleteSQL.SetText("DELETE FROM TALVO_VEN.TRANSPORTADORA_FRETE_VENDA"
                                    " WHERE ID_TRANSPORTADORA_FRETE_VENDA = :OLD_ID_TRANSPORTADORA_FRETE_VENDA");
  }
  Q_Transportadora_Frete_Venda.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };
  Q_Transportadora_Frete_Venda.AfterInsert = [this](db::DataSet& ds) {
    // Only the key and the carrier are preset here. Company and methods start blank, and
    // BeforePost discards the row if company or freight method is still blank by then.
    ds.FieldByName("ID_TRANSPORTADORA_FRETE_VENDA").SetAsFloat(ProximaSequencia("TALVO_VEN.SQ_TRANSPORTADORA_FRETE_VENDA"));
    ds.FieldByName("SEQUENCIAL_TRANSPORTADORA").SetValue(F("SEQUENCIAL_TRANSPORTADORA").Value());
  };
  Q_Transportadora_Frete_Venda.BeforePost = [this](db::DataSet& ds) { Q_Transportadora_Frete_VendaBeforePost(ds); };
  Q_Transportadora_Frete_Venda.AfterPost = [](db::DataSet& ds) { static_cast<db::Query&>(ds).ApplyOrCancelUpdates(); };
  Q_Transportadora_Frete_Venda.AfterDelete = [](db::DataSet& ds) { static_cast<db::Query&>(ds).ApplyOrCancelUpdates(); };
}

// --- purchase freight ------------------------------------------------------------------------------

void TF_Entidade2_Transportadora::b_calculo_frete1Click(ui::Component*) {
  if (!b_calculo_frete1->Enabled()) return;
  Foca(DBEdit2);
  const db::Value v = registro::PesquisaPalavra(
      *this, std::string("SELECT ") + kPRG +
                 " DESCRICAO \"Descrição\", ID_CALCULO_FRETE \"Código\" FROM TALVO_VEN.CALCULO_FRETE"
                 " WHERE UPPER(DESCRICAO) LIKE UPPER(:wordsearch) ORDER BY DESCRICAO",
      2);
  // Nothing chosen leaves the record as it was. Edita comes after this test so that a cancelled
  // search does not put the carrier into edit mode.
  if (v.IsNull()) return;
  Edita();
  F("ID_CALCULO_FRETE_COMPRA").SetValue(v);
  // Setting the field from code does not leave the edit, so the exit handler is called by hand to
  // bring the description up to date.
  DBEdit2Exit(DBEdit2);
}

void TF_Entidade2_Transportadora::DBEdit2Exit(ui::Component*) {
  // Leaving the edit while just viewing must not write to the record, and the description is a
  // field of it.
  if (!Editando()) return;
  // The lookup runs on the code now in the field and its result goes in unchecked. A code that is
  // not in the table therefore blanks the description, without a message.
  F("DESCRICAO_CALCULO_FRETE_COMPRA")
      .SetValue(BuscaCampo("TALVO_VEN.CALCULO_FRETE", "DESCRICAO", "ID_CALCULO_FRETE",
                           Apara(F("ID_CALCULO_FRETE_COMPRA").AsString())));
}

// Switches the controls that only matter when a CTRC is generated. The calculation method and its
// button are left out on purpose: the method has to be set before the option can be turned on, so
// it must stay reachable.
void TF_Entidade2_Transportadora::HabilitaCTRC(bool ligado) {
  for (ui::DBEdit* e : {edtEspecie, edtSerie, DBEdit5, DBEdit6, DBEdit7}) {
    e->SetEnabled(ligado);
    e->SetColor(ligado ? QColor(Qt::white) : ui::ReadOnlyColor());
  }
  for (ui::SpeedButton* b : {b_categoria, b_natureza_de, b_natureza_fe}) b->SetEnabled(ligado);
}

void TF_Entidade2_Transportadora::DBCheckBox1Click(ui::Component*) {
  // The box's state, not its field: the box writes the field after this handler.
  const bool ligado = DBCheckBox1->Checked();
  // Switching off only locks the controls: what was typed in them stays in the record, and the
  // field of the box is left to the box itself. The same path serves a closed query, where there
  // is no record to write to.
  if (!ligado || !qryTransportadora.Active()) return HabilitaCTRC(false);
  Edita();
  // The field is set ahead of the box so that the record already agrees with the screen while the
  // checks below run.
  F("GERA_CTRC").SetAsInteger(1);
  // Takes the option back after a failed check. Field and box are both reset, so that they cannot
  // disagree, the controls are locked, and the focus goes to the method, which is what the clerk
  // has to correct.
  auto desliga = [this](const char* texto) {
    ui::MessageDlg(texto, ui::mtWarning, ui::mbOK);
    F("GERA_CTRC").SetAsInteger(0);
    DBCheckBox1->SetChecked(false);
    HabilitaCTRC(false);
    Foca(DBEdit2);
  };
  // This test comes first because the query below needs a method for its parameter.
  if (EmBranco(F("ID_CALCULO_FRETE_COMPRA").AsString())) return desliga("Defina um método de cálculo!");
  // The method's commission species must be a debit that generates titles.
  if (Sessao()
          .QueryValue(std::string("SELECT ") + kPRG +
                          " COUNT(*) FROM TALVO_FIN.ESPECIE_COMISSAO E JOIN TALVO_VEN.CALCULO_FRETE C"
                          " ON C.SEQUENCIAL_ESPECIE_COMISSAO = E.SEQUENCIAL_ESPECIE_COMISSAO"
                          " WHERE C.ID_CALCULO_FRETE = :M AND E.OPERACAO = 'D' AND E.GERAR_TITULO = 1",
                      {{"M", F("ID_CALCULO_FRETE_COMPRA").Value()}})
          .AsInteger() == 0)
    return desliga(
        "O método de cálculo tem que estar configurado para espécie de comissão de operação \"Débito\" e \"Gerar Título\"!");
  // The one place that unlocks the CTRC controls in this handler, reached only after both checks
  // have passed.
  HabilitaCTRC(true);
}

void TF_Entidade2_Transportadora::b_categoriaClick(ui::Component*) {
  // The button is disabled while the CTRC option is off; this test keeps the handler from changing
  // the category in that state even if it is called by another route.
  if (!b_categoria->Enabled()) return;
  Foca(DBEdit5);
  const db::Value v = registro::PesquisaPalavra(
      *this, std::string("SELECT ") + kPRG +
                 " DESCRICAO \"Descrição\", SEQUENCIAL_CATEGORIA_ENTRADA \"Código\" FROM TALVO_MAT.CATEGORIA_NOTA_ENTRADA"
                 " WHERE UPPER(DESCRICAO) LIKE UPPER(:wordsearch) ORDER BY DESCRICAO",
      2);
  if (v.IsNull()) return;
  Edita();
  F("SEQUENCIAL_CATEGORIA_ENTRADA").SetValue(v);
  DBEdit5Exit(DBEdit5);
}

// Works like the exit of the calculation method: it fills in the category's description while
// editing, and an unknown code leaves the description blank.
void TF_Entidade2_Transportadora::DBEdit5Exit(ui::Component*) {
  if (!Editando()) return;
  F("DESCRICAO_CATEGORIA")
      .SetValue(BuscaCampo("TALVO_MAT.CATEGORIA_NOTA_ENTRADA", "DESCRICAO", "SEQUENCIAL_CATEGORIA_ENTRADA",
                           Apara(F("SEQUENCIAL_CATEGORIA_ENTRADA").AsString())));
}

namespace {
// The search shared by the in-state and out-of-state buttons. It returns the code of the chosen
// nature, or null when none is chosen, and leaves the record to the caller.
db::Value PesquisaNatureza(ui::Component& dono) {
  return registro::PesquisaPalavra(dono, std::string("SELECT ") + kPRG +
                                             " NOME \"Descrição\", CODIGO_NATUREZA_OPERACAO \"Código\""
                                             " FROM TALVO_MAT.NATUREZA_OPERACAO WHERE UPPER(NOME) LIKE"
                                             " UPPER(:wordsearch) ORDER BY NOME",
                                   2);
}
}  // namespace

// This handler and the next one differ only in the edit and the field they serve. A change to one
// most likely belongs in the other too.
void TF_Entidade2_Transportadora::b_natureza_deClick(ui::Component*) {
  if (!b_natureza_de->Enabled()) return;
  Foca(DBEdit6);
  const db::Value v = PesquisaNatureza(*this);
  if (v.IsNull()) return;
  Edita();
  F("NATUREZA_OPERACAO_DE").SetValue(v);
  DBEdit6Exit(DBEdit6);
}

void TF_Entidade2_Transportadora::b_natureza_feClick(ui::Component*) {
  if (!b_natureza_fe->Enabled()) return;
  Foca(DBEdit7);
  const db::Value v = PesquisaNatureza(*this);
  if (v.IsNull()) return;
  Edita();
  F("NATUREZA_OPERACAO_FE").SetValue(v);
  DBEdit7Exit(DBEdit7);
}

void TF_Entidade2_Transportadora::DBEdit6Exit(ui::Component*) {
  if (!Editando()) return;
  // Only the name is written; the code stays as typed even if the table does not have it.
  F("NOME_NATUREZA_DE").SetValue(BuscaCampo("TALVO_MAT.NATUREZA_OPERACAO", "NOME", "CODIGO_NATUREZA_OPERACAO",
                                            Apara(F("NATUREZA_OPERACAO_DE").AsString())));
}

void TF_Entidade2_Transportadora::DBEdit7Exit(ui::Component*) {
  if (!Editando()) return;
  F("NOME_NATUREZA_FE").SetValue(BuscaCampo("TALVO_MAT.NATUREZA_OPERACAO", "NOME", "CODIGO_NATUREZA_OPERACAO",
                                            Apara(F("NATUREZA_OPERACAO_FE").AsString())));
}

// --- apportionment -----------------------------------------------------------------------------------

void TF_Entidade2_Transportadora::Q_Rateio_Frete_CompraBeforePost(db::DataSet& ds) {
  auto f = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
  // Percentages compared in thousandths, as the column holds them.
  const long long total = std::llround(f("PERCENTUAL1").AsFloat() * 1000) + std::llround(f("PERCENTUAL2").AsFloat() * 1000);
  // 100% is 100000 thousandths. 33.333 and 66.667 give 33333 + 66667 = 100000 and pass, while
  // 33.333 and 66.668 give 100001 and are refused. Rounding each to a whole number keeps binary
  // fractions from tipping an exact 100. A total below 100 is accepted.
  if (total > 100000) {
    ui::MessageDlg("Atenção! O percentual não pode ultrapassar 100%", ui::mtInformation, ui::mbOK);
    ui::Abort();
  }
  if (EmBranco(f("CODIGO_EMPRESA").AsString())) {
    ui::MessageDlg("É necessário informar a empresa !", ui::mtWarning, ui::mbOK);
    DBGrid1->SetFocusedColumnIndex(0);
    ui::Abort();
  }
  // Each tuple holds the code the clerk sees, the id that is stored and the grid column to focus
  // on error. The species is optional, so a blank code is skipped, and so is one whose id is
  // already set, as after a search with F3. What remains is a code typed by hand, which still
  // needs its id.
  for (auto [codigo, id, coluna] : {std::tuple{"CODIGO_ESPECIE1", "ESPECIE1", 2}, std::tuple{"CODIGO_ESPECIE2", "ESPECIE2", 4}}) {
    if (EmBranco(f(codigo).AsString()) || !f(id).IsNull()) continue;
    const db::Value v = BuscaCampo("TALVO_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE",
                                   Apara(f(codigo).AsString()));
    // A null id means that the table has no such code. The abort must come before the assignment
    // below, or the row would be saved without the species the clerk typed.
    if (v.IsNull()) {
      ui::MessageDlg("Espécie não encontrada !", ui::mtWarning, ui::mbOK);
      DBGrid1->SetFocusedColumnIndex(coluna);
      ui::Abort();
    }
    f(id).SetValue(v);
  }
}

void TF_Entidade2_Transportadora::b_adiciona_rateioClick(ui::Component*) {
  if (!b_adiciona_rateio->Enabled()) return;
  // A row of this list needs the key of a saved carrier, so a new one is stored first and a failed
  // save stops here. The lists are then opened again for it, and the carrier goes back into edit
  // mode so the clerk can carry on.
  if (qryTransportadora.State() == db::DataSetState::Insert) {
    if (!GravaTransportadora()) return;
    AbreListas();
    Edita();
  }
  // Appending fires AfterInsert, which sets the key, the carrier and the starting percentages. The
  // focus then goes to the company, the one value the clerk must always give.
  Q_Rateio_Frete_Compra.Append();
  DBGrid1->SetFocusedColumnIndex(0);
}

void TF_Entidade2_Transportadora::b_exclui_rateioClick(ui::Component*) {
  // The row goes without a question, unlike in the sale-freight list. AfterDelete applies the
  // deletion straight away, so cancelling the carrier's edit afterwards is no way to get it back.
  if (!b_exclui_rateio->Enabled() || Q_Rateio_Frete_Compra.IsEmpty()) return;
  Q_Rateio_Frete_Compra.Delete();
}

void TF_Entidade2_Transportadora::DBGrid1KeyDown(ui::GridColumn* coluna, int& key) {
  // This runs for whatever key is pressed, before F3 is looked at, so that both typing and the
  // search have a row to write to. On an empty list it starts a new row.
  EditaLista(Q_Rateio_Frete_Compra);
  if (key != Qt::Key_F3 || !coluna) return;
  const std::string campo = coluna->FieldName();
  if (campo != "CODIGO_ESPECIE1" && campo != "CODIGO_ESPECIE2") return;
  const db::Value v = registro::PesquisaPalavra(
      *this, std::string("SELECT ") + kPRG +
                 " SEQUENCIAL_ESPECIE_TITULO \"Código\", CODIGO_ESPECIE \"Sigla\", DESCRICAO \"Descrição\""
                 " FROM TALVO_FIN.ESPECIE_TITULO ORDER BY CODIGO_ESPECIE",
      1, false);
  if (v.IsNull()) return;
  // The search returns the id and not the code, so it goes into the id field that belongs to the
  // column.
  Q_Rateio_Frete_Compra.FieldByName(campo == "CODIGO_ESPECIE1" ? "ESPECIE1" : "ESPECIE2").SetValue(v);
  // Turns the id just stored into the code shown. On the second species this also posts the row,
  // so picking one there with F3 completes the line.
  DBGrid1ColExit(coluna);
}

void TF_Entidade2_Transportadora::DBGrid1ColExit(ui::GridColumn* coluna) {
  // Moving across a list that is not being edited must neither write fields nor post.
  if (!coluna || !EmEdicao(Q_Rateio_Frete_Compra)) return;
  auto f = [this](const char* c) -> db::Field& { return Q_Rateio_Frete_Compra.FieldByName(c); };
  const std::string campo = coluna->FieldName();
  // With an id present the code is read back from the table, and the focus moves on to the second
  // percentage. Without one nothing happens here: a code typed by hand is resolved in BeforePost.
  if (campo == "CODIGO_ESPECIE1" && !f("ESPECIE1").IsNull()) {
    f("CODIGO_ESPECIE1").SetValue(
        BuscaCampo("TALVO_FIN.ESPECIE_TITULO", "CODIGO_ESPECIE", "SEQUENCIAL_ESPECIE_TITULO", f("ESPECIE1").AsString()));
    DBGrid1->SetFocusedColumnIndex(3);
  } else if (campo == "CODIGO_ESPECIE2") {
    if (!f("ESPECIE2").IsNull()) {
      f("CODIGO_ESPECIE2").SetValue(
          BuscaCampo("TALVO_FIN.ESPECIE_TITULO", "CODIGO_ESPECIE", "SEQUENCIAL_ESPECIE_TITULO", f("ESPECIE2").AsString()));
      DBGrid1->SetFocusedColumnIndex(4);
    }
    // Leaving the last column ends the row, with or without a second species. The post runs the
    // checks in BeforePost, which may abort and leave the row open, and on success AfterPost
    // writes it to the database.
    Q_Rateio_Frete_Compra.Post();
  }
}

// --- sale freight ------------------------------------------------------------------------------------

void TF_Entidade2_Transportadora::Q_Transportadora_Frete_VendaBeforePost(db::DataSet& ds) {
  auto f = [&ds](const char* c) -> db::Field& { return ds.FieldByName(c); };
  if (EmBranco(f("CODIGO_EMPRESA").AsString()) || EmBranco(f("ID_CALCULO_FRETE").AsString())) {
    // Cancel throws the row away and the abort then stops the post that was under way; without the
    // abort the post would go on after its row is gone.
    ds.Cancel();  // a row without its company or method is dropped without a word
    ui::Abort();
  }
  // This lookup and the one for the company do two jobs: they prove that the code exists and they
  // fetch the name that goes into the row at the end. The method is tested first, so with both
  // codes wrong only its message appears.
  const db::Value metodo =
      BuscaCampo("TALVO_VEN.CALCULO_FRETE", "DESCRICAO", "ID_CALCULO_FRETE", Apara(f("ID_CALCULO_FRETE").AsString()));
  // The test is on the text and not on null, so a method with a blank description is refused as
  // well.
  if (EmBranco(metodo.AsString())) {
    GetApplication()->MessageBox("Método Calculo Informado não cadastrado!", "Atenção", ui::MB_OK | ui::MB_ICONEXCLAMATION);
    ui::Abort();
  }
  const db::Value empresa =
      BuscaCampo("TALVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", Apara(f("CODIGO_EMPRESA").AsString()));
  if (EmBranco(empresa.AsString())) {
    GetApplication()->MessageBox("Empresa Informada não cadastrada!", "Atenção", ui::MB_OK | ui::MB_ICONEXCLAMATION);
    ui::Abort();
  }
  // The names come from joins and are not written by the update object. Setting them here keeps
  // the grid right even when the row is posted without leaving the code column.
  f("NOME_EMPRESA").SetValue(empresa);
  f("DESCRICAO_CALCULO_FRETE").SetValue(metodo);
}

void TF_Entidade2_Transportadora::b_adicionaClick(ui::Component*) {
  if (!b_adiciona->Enabled()) return;
  // As in the apportionment list, a carrier not yet saved is stored first, because the new row
  // copies its key in AfterInsert.
  if (qryTransportadora.State() == db::DataSetState::Insert) {
    if (!GravaTransportadora()) return;
    AbreListas();
    Edita();
  }
  Q_Transportadora_Frete_Venda.Insert();
  DBGrid2->SetFocusedColumnIndex(0);
}

void TF_Entidade2_Transportadora::b_modificaClick(ui::Component*) {
  if (!b_modifica->Enabled()) return;
  if (qryTransportadora.State() == db::DataSetState::Insert) {
    if (!GravaTransportadora()) return;
    AbreListas();
    Edita();
  }
  // On an empty list this starts a new row, so the modify button then acts like the add button.
  EditaLista(Q_Transportadora_Frete_Venda);
  DBGrid2->SetFocusedColumnIndex(0);
}

void TF_Entidade2_Transportadora::b_excluiClick(ui::Component*) {
  if (!b_exclui->Enabled() || Q_Transportadora_Frete_Venda.IsEmpty()) return;
  // Any answer other than Yes keeps the row. After a Yes the deletion is applied at once by
  // AfterDelete.
  if (GetApplication()->MessageBox("Deseja excluir o registro?", "Atenção", ui::MB_YESNO | ui::MB_ICONEXCLAMATION) !=
      ui::IDYES)
    return;
  Q_Transportadora_Frete_Venda.Delete();
}

void TF_Entidade2_Transportadora::DBGrid2ColEnter(ui::GridColumn* coluna) {
  // The grid may have no focused column; the field name is then blank and the hint falls through
  // to its empty form.
  const std::string campo = coluna ? coluna->FieldName() : "";
  lbDicaFreteVenda->SetCaption(campo == "CODIGO_EMPRESA"                                          ? "F3 - Pesquisa Empresa "
                               : campo == "ID_CALCULO_FRETE" || campo == "ID_CALCULO_TRANSBORDO" ? "F3 - Pesquisa Método Cálculo "
                                                                                                 : " ");
}

void TF_Entidade2_Transportadora::DBGrid2ColExit(ui::GridColumn* coluna) {
  // The names below are written into the row, so the list has to be in edit mode first. This
  // happens whichever column is being left.
  EditaLista(Q_Transportadora_Frete_Venda);
  if (!coluna) return;
  auto f = [this](const char* c) -> db::Field& { return Q_Transportadora_Frete_Venda.FieldByName(c); };
  const std::string campo = coluna->FieldName();
  // Each code column refreshes the name beside it. Blank codes are not looked up, and an unknown
  // code is not reported here: for company and freight method BeforePost does that.
  if (campo == "CODIGO_EMPRESA" && !EmBranco(f("CODIGO_EMPRESA").AsString()))
    f("NOME_EMPRESA").SetValue(BuscaCampo("TALVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", Apara(f(campo.c_str()).AsString())));
  else if (campo == "ID_CALCULO_FRETE" && !EmBranco(f("ID_CALCULO_FRETE").AsString()))
    f("DESCRICAO_CALCULO_FRETE")
        .SetValue(BuscaCampo("TALVO_VEN.CALCULO_FRETE", "DESCRICAO", "ID_CALCULO_FRETE", Apara(f(campo.c_str()).AsString())));
  else if (campo == "ID_CALCULO_TRANSBORDO" && !EmBranco(f("ID_CALCULO_TRANSBORDO").AsString()))
    f("DESCRICAO_CALCULO_TRANSBORDO")
        .SetValue(BuscaCampo("TALVO_VEN.CALCULO_FRETE", "DESCRICAO", "ID_CALCULO_FRETE", Apara(f(campo.c_str()).AsString())));
}

void TF_Entidade2_Transportadora::DBGrid2EditButtonClick(ui::GridColumn* coluna) {
  // The row is opened before the search, so that the chosen value has somewhere to go. It stays
  // open even if the clerk then closes the search without choosing.
  EditaLista(Q_Transportadora_Frete_Venda);
  if (!coluna) return;
  auto f = [this](const char* c) -> db::Field& { return Q_Transportadora_Frete_Venda.FieldByName(c); };
  const std::string campo = coluna->FieldName();
  if (campo == "CODIGO_EMPRESA") {
    const db::Value v = PesquisaGlobal5(GetApplication())
                            .Open(std::string("SELECT ") + kPRG +
                                      " CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Nome\" FROM TALVO_FIS.EMPRESA"
                                      " ORDER BY CODIGO_EMPRESA",
                                  1, 1, 1, pgWordSearch, "");
    if (v.IsNull()) return;
    f("CODIGO_EMPRESA").SetValue(v);
    // The name is fetched right here from the chosen code, so the grid shows it without waiting
    // for the column exit.
    f("NOME_EMPRESA").SetValue(BuscaCampo("TALVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", v.AsString()));
  } else if (campo == "ID_CALCULO_FRETE" || campo == "ID_CALCULO_TRANSBORDO") {
    // Freight and transshipment methods come from the same table, so one search serves both
    // columns and the field name decides where the choice goes. Picked in ID_CALCULO_TRANSBORDO,
    // the code is stored there and its text in DESCRICAO_CALCULO_TRANSBORDO.
    const db::Value v = PesquisaGlobal5(GetApplication())
                            .Open(std::string("SELECT ") + kPRG +
                                      " ID_CALCULO_FRETE \"Código\", DESCRICAO \"Descrição\" FROM TALVO_VEN.CALCULO_FRETE"
                                      " ORDER BY ID_CALCULO_FRETE",
                                  1, 1, 1, pgWordSearch, "");
    if (v.IsNull()) return;
    f(campo.c_str()).SetValue(v);
    f(campo == "ID_CALCULO_FRETE" ? "DESCRICAO_CALCULO_FRETE" : "DESCRICAO_CALCULO_TRANSBORDO")
        .SetValue(BuscaCampo("TALVO_VEN.CALCULO_FRETE", "DESCRICAO", "ID_CALCULO_FRETE", v.AsString()));
  }
}

// --- monitoring fee and e-mail -----------------------------------------------------------------------

void TF_Entidade2_Transportadora::HabilitaMonitoramento(bool ligado) {
  edtTaxaMonitoramento->SetEnabled(ligado);
  rgFormaDesconto->SetEnabled(ligado);
  cbComestivel->SetEnabled(ligado);
  cbNaoComestivel->SetEnabled(ligado);
}

void TF_Entidade2_Transportadora::CbDescontarTaxaMonitoramentoClick(ui::Component*) {
  const bool ligado = CbDescontarTaxaMonitoramento->Checked();
  // Done before the query is tested, so the controls follow the box even when no record is open.
  HabilitaMonitoramento(ligado);
  if (!qryTransportadora.Active()) return;
  Edita();
  F("DESCONTAR_TAXA_MONITORAMENTO").SetAsInteger(ligado ? 1 : 0);
  if (ligado) return;
  // Switching the discount off also removes its settings from the record, so no product type or
  // fee stays behind a disabled control. The fee becomes null and not zero.
  F("TIPO_COMESTIVEL").SetAsInteger(0);
  F("TIPO_NAO_COMESTIVEL").SetAsInteger(0);
  F("TAXA_MONITORAMENTO").Clear();
}

void TF_Entidade2_Transportadora::ckbEnviarEmailTranspClick(ui::Component*) {
  if (qryTransportadora.Active()) {
    // The order matters: controlaCheckEnvEmail clears the automatic text only while the record is
    // being edited, so the record must be in edit mode before it is called.
    Edita();
    F("ENVIAR_EMAIL_TRANSPORTADORA").SetAsInteger(ckbEnviarEmailTransp->Checked() ? 1 : 0);
  }
  controlaCheckEnvEmail();
}

// Brings the automatic-text controls in line with the e-mail box. It can be called while the
// record is only being viewed, because it changes the record in one case only: box off during an
// edit.
void TF_Entidade2_Transportadora::controlaCheckEnvEmail() {
  const bool ligado = ckbEnviarEmailTransp->Checked();
  // The edit is made read-only and taken out of the tab order instead of being disabled; its
  // colour shows the state.
  edtAutoTextoTransp->SetReadOnly(!ligado);
  edtAutoTextoTransp->SetColor(ligado ? QColor(Qt::white) : ui::ReadOnlyColor());
  edtAutoTextoTransp->SetTabStop(ligado);
  btnAutoTextoTransp->SetEnabled(ligado);
  if (ligado) {
    // The description only: a text not found is told when the clerk leaves the edit.
    const bool tem = qryTransportadora.Active() && !qryTransportadora.IsEmpty() && !EmBranco(F("ID_AUTO_TEXTO").AsString());
    // The extra condition restricts the lookup to the same group of texts that the search button
    // offers, so a text of another group gets no name here.
    lbAutoTextoTransp->SetCaption(tem ? BuscaCampo("TALVO.AUTO_TEXTO", "NOME", "ID_AUTO_TEXTO",
                                                   Apara(F("ID_AUTO_TEXTO").AsString()), "ID_PROCESSO_NOTIFICACAO = 3")
                                            .AsString()
                                      : "");
  } else {
    // Without this test, just showing a carrier that has the box off would try to write to a
    // record not in edit mode.
    if (Editando()) F("ID_AUTO_TEXTO").Clear();
    lbAutoTextoTransp->SetCaption("");
  }
}

void TF_Entidade2_Transportadora::btnAutoTextoTranspClick(ui::Component*) {
  if (!btnAutoTextoTransp->Enabled()) return;
  const db::Value v = PesquisaGlobal5(GetApplication())
                          .Open(std::string("SELECT ") + kPRG +
                                    " ID_AUTO_TEXTO \"Código\", NOME \"Descrição\", ASSUNTO \"Assunto\" FROM TALVO.AUTO_TEXTO"
                                    " WHERE ID_PROCESSO_NOTIFICACAO = 3 ORDER BY ID_AUTO_TEXTO",
                                1, 2, 2, pgWordSearch, "");
  // Closing the search without a choice changes nothing, and the record is not put into edit mode.
  if (v.IsNull()) return;
  Edita();
  F("ID_AUTO_TEXTO").SetValue(v);
  // Called by hand, since setting the field does not leave the edit; it puts the name of the
  // chosen text in the label.
  edtAutoTextoTranspExit(edtAutoTextoTransp);
}

void TF_Entidade2_Transportadora::edtAutoTextoTranspExit(ui::Component*) {
  // A record being inserted may still count as empty, so emptiness alone does not end the handler
  // while the carrier is being edited.
  if (!qryTransportadora.Active() || (qryTransportadora.IsEmpty() && !Editando())) return lbAutoTextoTransp->SetCaption("");
  // A blank text is allowed: the label is cleared and no warning is given.
  if (EmBranco(F("ID_AUTO_TEXTO").AsString())) return lbAutoTextoTransp->SetCaption("");
  const db::Value nome =
      BuscaCampo("TALVO.AUTO_TEXTO", "NOME", "ID_AUTO_TEXTO", Apara(F("ID_AUTO_TEXTO").AsString()), "ID_PROCESSO_NOTIFICACAO = 3");
  lbAutoTextoTransp->SetCaption(nome.AsString());
  // The label is already updated at this point, so the name of an earlier text does not linger
  // behind the warning. The focus goes back to the edit and the abort stops whatever action made
  // the clerk leave it.
  if (nome.IsNull()) {
    ui::MessageDlg("ATENÇÃO! Auto Texto não localizado. Por favor verifique.", ui::mtWarning, ui::mbOK);
    Foca(edtAutoTextoTransp);
    ui::Abort();
  }
}
