// The item screen's tab "Distribuição Financeira": the item's value split over cost lines (an
// account, a cost object, an asset, a service order, fuel data), each written as the cost-line dialog
// saves it; lines from an apportionment table and from the supplier's trip expenses. Lines belong to
// the invoice, material and warehouse, so the item's value for the balance is read for those three.
#include <cmath>

#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Messages.h"
#include "purchases/CamposNota.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"

namespace {

using campos_nota::Num;
using campos_nota::Texto;
using campos_nota::Valor;
using T = TF_Nota_Entrada_Detalhe_Item_Novo;

db::Connection& Base() { return *DataModule_Library->Database1.Handle(); }

// Cents, halves to even, as the balance compares them.
long long Centavos(double v) { return std::llrint(v * 100.0); }

// Fields can be written only in these two states, so callers test this before calling Edit.
bool EmEdicao(const db::DataSet& d) {
  return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}

}  // namespace

// Builds the tab in code. The order matters: the buttons must exist before the menu captures their
// pointers, and the grid before its columns and footer.
void T::CriaDistribuicao() {
  // The fuel and service-order columns follow the item each time the clerk opens the tab.
  TabSheet2->OnShow = ui::Handler(this, &T::TabSheet2Show);
  auto* topo = new ui::Panel(this, "pnlTabelaRateio", TabSheet2->Widget());
  topo->SetAlign(ui::Align::Top);
  topo->SetHeight(34);
  auto* rotulo = new ui::Label(this, "lblTabela", topo);
  rotulo->SetCaption("Tabela");
  rotulo->SetBounds(8, 9, 40, 16);
  Edit2 = new ui::Edit(this, "Edit2", topo);
  Edit2->SetBounds(50, 6, 70, 22);
  SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", topo);
  SpeedButton1->SetCaption("...");
  SpeedButton1->SetHint("Pesquisa as tabelas de rateio");
  SpeedButton1->SetBounds(122, 6, 22, 22);
  SpeedButton2 = new ui::SpeedButton(this, "SpeedButton2", topo);
  SpeedButton2->SetCaption("Aplicar");
  SpeedButton2->SetHint("Incluir a distribuição financeira pela tabela");
  SpeedButton2->SetBounds(148, 6, 60, 22);
  Label29 = new ui::Label(this, "Label29", topo);
  Label29->SetBounds(216, 9, 360, 16);
  Panel5 = new ui::Panel(this, "Panel5", topo);
  Panel5->SetBounds(590, 4, 300, 26);
  auto* plano = new ui::Label(this, "lblPlanoUnificado", Panel5);
  plano->SetCaption("Plano de contas unificado");
  plano->SetBounds(4, 5, 280, 16);

  auto* botoes = new ui::Panel(this, "pnlBotoesDistribuicao", TabSheet2->Widget());
  botoes->SetAlign(ui::Align::Right);
  botoes->SetWidth(96);
  // Each row holds the address of the form's button pointer, so the loop both creates the button
  // and stores it in the member. A further button needs only a further row here; the loop moves it
  // 32 pixels down.
  const struct {
    ui::Button** b;
    const char* nome;
    const char* texto;
    void (T::*h)(ui::Component*);
  } acoes[] = {{&b_add_obj_custo_empenho, "b_add_obj_custo_empenho", "Adiciona", &T::b_add_obj_custo_empenhoClick},
               {&b_modify_obj_custo_empenho, "b_modify_obj_custo_empenho", "Modifica",
                &T::b_modify_obj_custo_empenhoClick},
               {&b_exc_obj_custo_empenho, "b_exc_obj_custo_empenho", "Exclui   ", &T::b_exc_obj_custo_empenhoClick},
               {&btnDespesa, "btnDespesa", "Despesa", &T::btnDespesaClick}};
  int y = 6;
  for (const auto& a : acoes) {
    *a.b = new ui::Button(this, a.nome, botoes);
    (*a.b)->SetCaption(a.texto);
    (*a.b)->SetBounds(6, y, 84, 26);
    (*a.b)->OnClick = ui::Handler(this, a.h);
    y += 32;
  }
  btnDespesa->SetHint("Incluir despesas de viagem");

  cxGridDistribuicao = new ui::GridTableView(this, "cxGridDistribuicao", TabSheet2->Widget());
  cxGridDistribuicao->SetAlign(ui::Align::Client);
  // The last four columns start hidden. TabSheet2Show makes them visible by field name, so a name
  // changed here must be changed there too.
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
    bool visivel;
  } colunas[] = {{"CODIGO_OBJETO_CUSTO", "Objeto Custo", 80, true}, {"DESCRICAO_OBJETO_CUSTO", "Descrição", 170, true},
                 {"CODIGO_EMPENHO", "Empenho", 80, true},           {"DESCRICAO_EMPENHO", "Descrição", 170, true},
                 {"CODIGO_BEM", "Bem", 60, true},                   {"VALOR", "Valor", 90, true},
                 {"QUANTIDADE_COMBUSTIVEL", "Qtde. Comb", 80, false}, {"KM_ATUAL", "Km Atual", 70, false},
                 {"NUM_OS_SERVICO", "OS", 60, false},               {"QUANTIDADE_OS_MANUTENCAO", "Qtde. OS", 70, false}};
  // The footer sum needs the column object, not just the field name, so the loop keeps the one for
  // VALOR.
  ui::GridColumn* colunaValor = nullptr;
  for (const auto& k : colunas) {
    auto* c = new ui::GridColumn(this, std::string("cxGridDistribuicao") + k.campo, cxGridDistribuicao, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
    c->SetReadOnly(true);
    c->SetVisible(k.visivel);
    if (std::string(k.campo) == "VALOR") colunaValor = c;
  }
  cxGridDistribuicao->SetDataSource(&DS_Objeto_Custo_Empenho);
  cxGridDistribuicao->SetEditable(false);
  cxGridDistribuicao->FooterSummaries.push_back({"VALOR", ui::SummaryKind::Sum, ",0.00", colunaValor});
  cxGridDistribuicao->SetShowFooter(true);
  cxGridDistribuicao->SummariesChanged();
  // Double click and menu go through the button's Click instead of calling the method, so all ways
  // in share one handler with its test of whether the button is enabled.
  cxGridDistribuicao->OnDblClick = [this](ui::Component*) { b_modify_obj_custo_empenho->Click(); };
  auto* menu = new ui::PopupMenu(this, "PopupMenuDistribuicao");
  const auto opcao = [&](const char* nome, const char* texto, ui::Button* botao) {
    auto* m = new ui::MenuItem(this, nome);
    m->SetCaption(texto);
    m->OnClick = [botao](ui::Component*) { botao->Click(); };
    menu->Add(m);
  };
  opcao("AdicionaCusto1", "Adiciona", b_add_obj_custo_empenho);
  opcao("ModificaCusto1", "Modifica", b_modify_obj_custo_empenho);
  opcao("ExcluiCusto1", "Exclui", b_exc_obj_custo_empenho);
  opcao("DespesaCusto1", "Despesa", btnDespesa);
  cxGridDistribuicao->SetPopupMenu(menu);

  SpeedButton1->OnClick = ui::Handler(this, &T::SpeedButton1Click);
  SpeedButton2->OnClick = ui::Handler(this, &T::SpeedButton2Click);
  Edit2->OnExit = ui::Handler(this, &T::Edit2Exit);
  Edit2->OnKeyDown = [this](ui::Component*, int& key, int) {
    if (key == Qt::Key_F3 && SpeedButton1->Enabled()) SpeedButton1->Click();
  };

  // The rules for a line hang on the dataset, not on the buttons. The dialog works on this same
  // dataset, so its inserts, posts and deletes pass through these handlers.
  Q_Objeto_Custo_Empenho.AfterInsert = [this](db::DataSet& d) { Q_Objeto_Custo_EmpenhoAfterInsert(d); };
  Q_Objeto_Custo_Empenho.BeforePost = [this](db::DataSet& d) { Q_Objeto_Custo_EmpenhoBeforePost(d); };
  Q_Objeto_Custo_Empenho.BeforeDelete = [this](db::DataSet& d) { Q_Objeto_Custo_EmpenhoBeforeDelete(d); };

  // One dialog is created with the tab and reused for each line. The handler before posting also
  // reads its visible groups and its account data, so it must exist before a line is posted.
  F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo =
      new TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo(this, this);
}

// The same column shows an accounting account or an "Empenho" depending on the chart of accounts,
// so only the caption changes and the field stays CODIGO_EMPENHO.
void T::CaptionPlanoContas() {
  Panel5->SetVisible(plano_contas_unificado == 1);
  for (ui::GridColumn* c : cxGridDistribuicao->Columns())
    if (c->FieldName() == "CODIGO_EMPENHO") c->SetCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
}

// Fuel is recognised by the material's group and family both matching the company's fleet
// parameters. A company without a parameter row gives a count of 0, hence false.
bool T::MaterialFamiliaCombustivel() {
  if (!MainTable || !Nota()) return false;
  return Num(Base().QueryValue("SELECT /*PRG #1757*/ COUNT(*) FROM TALVO_MAT.MATERIAL M, TALVO_FRO.PARAMETRO_EMPRESA P"
                               " WHERE M.CODIGO_MATERIAL = :material AND P.CODIGO_EMPRESA = :empresa"
                               "   AND M.CODIGO_GRUPO = P.CODIGO_GRUPO_COMBUSTIVEL"
                               "   AND M.CODIGO_FAMILIA = P.CODIGO_FAMILIA_COMBUSTIVEL",
                               {{"material", Valor(MainTable, "CODIGO_MATERIAL")},
                                {"empresa", Valor(Nota(), "CODIGO_EMPRESA")}})) > 0;
}

// Both pairs of columns are set on each showing, to visible or hidden, because material and
// category may have changed since the last time. Fuel columns need a fuel material and a category
// that asks for the equipment; either one alone leaves them hidden.
void T::TabSheet2Show(ui::Component*) {
  if (!Nota()) return;
  const double informa = Num(Base().QueryValue("Select /*PRG #1757*/ INFORMAR_EQUIPAMENTO_ITEM from"
                                               " talvo_mat.categoria_nota_entrada c"
                                               " where c.sequencial_categoria_entrada = :categoria_entrada",
                                               {{"categoria_entrada", Valor(Nota(), "SEQUENCIAL_CATEGORIA_ENTRADA")}}));
  const bool combustivel = MaterialFamiliaCombustivel() && informa == 1;
  const bool os = Num(Nota(), "EXIGE_OS_MNT_APLICACAO_DIRETA") == 1;
  for (ui::GridColumn* c : cxGridDistribuicao->Columns()) {
    const std::string& f = c->FieldName();
    if (f == "QUANTIDADE_COMBUSTIVEL" || f == "KM_ATUAL") c->SetVisible(combustivel);
    if (f == "NUM_OS_SERVICO" || f == "QUANTIDADE_OS_MANUTENCAO") c->SetVisible(os);
  }
}

// Saves the item so that lines can refer to a stored row, then leaves it in edit mode so the clerk
// can go on. With editaAntes the item is put into edit mode first, so that the save has an open
// record to work on; the trip-expense import passes false and saves the item as it stands.
void T::SalvaItemAntesLinha(bool editaAntes) {
  if (!MainTable) return;
  db::DataSet& item = *MainTable;
  if (editaAntes && !EmEdicao(item)) item.Edit();
  // The row's own BeforePost is set aside while Grava runs, and the header's check is called
  // directly in its place. The explicit nullptr is needed because a moved-from handler has no
  // guaranteed content.
  db::DataSet::Event antes = std::move(item.BeforePost);
  item.BeforePost = nullptr;
  try {
    if (Cabecalho) Cabecalho->BeforePostItemEntrada();
    Grava();
  } catch (...) {
    // The handler must come back on failure too, or later saves of the item would run without it.
    // The item also returns to edit mode before the error goes on to the caller, so the typed data
    // can be corrected.
    item.BeforePost = std::move(antes);
    if (!EmEdicao(item)) item.Edit();
    throw;
  }
  item.BeforePost = std::move(antes);
  if (!EmEdicao(item)) item.Edit();
}

// Lines are tied to the item by material, warehouse and invoice. Changing the material while lines
// exist would separate them from the item, so these controls are enabled only when there are none.
void T::HabilitaMaterialPelasLinhas() {
  const bool semLinhas = Q_Objeto_Custo_Empenho.IsEmpty();
  DBEdit1->SetEnabled(semLinhas);
  b_fornecedor->SetEnabled(semLinhas);
}

// The sequence is check the warehouse, save the item, read the totals, open the dialog, then read
// everything back. The totals must be read after the save because the balance depends on the
// item's stored values, and before the dialog because a new line takes its suggested value from
// them.
void T::b_add_obj_custo_empenhoClick(ui::Component*) {
  if (!b_add_obj_custo_empenho->Enabled() || !MainTable) return;
  // An item without a warehouse skips this check. An empty answer from the validation stops the
  // action before anything has been saved.
  if (Num(MainTable, "CODIGO_ALMOXARIFADO") > 0 && Cabecalho &&
      Cabecalho->ValidaAlmoxarifado(Num(MainTable, "CODIGO_MATERIAL"), Num(Nota(), "CODIGO_EMPRESA"),
                                    Num(MainTable, "CODIGO_ALMOXARIFADO"))
          .empty()) {
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    cbTipoAplicacao->SetChecked(false);
    ui::Abort();
  }
  SalvaItemAntesLinha(true);
  AbreTotalCusto();
  // The balance is compared in cents, so a remainder such as 0.004 counts as zero. The second
  // condition lets an item of value 0 without lines still receive its first one; it stops only
  // when something has already been distributed.
  if (Centavos(Num(&Q_Total_Custo, "A_DISTRIBUIR")) == 0 && Num(&Q_Total_Custo, "VALOR_DISTRIBUIDO") > 0) {
    ui::MessageDlg("Não há mais Saldo a ser Distribuído!!!", ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  ValidaNotaAlmoxarifado();
  F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo->NovoRegistro(Q_Objeto_Custo_Empenho);
  // The lines are in the database as the dialog saved them; the grid and totals read them back.
  AbreObjetosCusto();
  AbreTotalCusto();
  HabilitaMaterialPelasLinhas();
}

// Fills a new line as soon as it is inserted, before the clerk types. The key is drawn now because
// the balance check uses it to leave the line itself out of the sum. The suggested value is what
// remains: with 500.00 to distribute and 300.00 in lines, 200.00.
void T::Q_Objeto_Custo_EmpenhoAfterInsert(db::DataSet& d) {
  d.FieldByName("ID_OBJETO_CUSTO_ITEM_ENTRADA").SetValue(db::Value(ProximaSequencia("talvo_mat.sq_objeto_custo_item_entrada")));
  d.FieldByName("VALOR").SetValue(db::Value(Num(&Q_Total_Custo, "A_DISTRIBUIR")));
  d.FieldByName("CODIGO_MATERIAL").SetValue(Valor(MainTable, "CODIGO_MATERIAL"));
  d.FieldByName("CODIGO_ALMOXARIFADO").SetValue(Valor(MainTable, "CODIGO_ALMOXARIFADO"));
  d.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(Valor(MainTable, "SEQUENCIAL_NOTA_ENTRADA"));
}

void T::b_modify_obj_custo_empenhoClick(ui::Component*) {
  if (!b_modify_obj_custo_empenho->Enabled() || Q_Objeto_Custo_Empenho.IsEmpty()) return;
  SalvaItemAntesLinha(true);
  // Saving the item can change the state of the buttons, so the test is repeated before the dialog
  // opens.
  if (!b_modify_obj_custo_empenho->Enabled()) return;
  // The key is kept because reading the lines again loses the cursor; Locate then returns the grid
  // to the line just changed.
  const db::Value linha = Valor(&Q_Objeto_Custo_Empenho, "ID_OBJETO_CUSTO_ITEM_ENTRADA");
  F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo->AlteraRegistro(Q_Objeto_Custo_Empenho);
  AbreObjetosCusto();
  AbreTotalCusto();
  Q_Objeto_Custo_Empenho.Locate("ID_OBJETO_CUSTO_ITEM_ENTRADA", linha);
}

void T::b_exc_obj_custo_empenhoClick(ui::Component*) {
  if (!b_exc_obj_custo_empenho->Enabled() || Q_Objeto_Custo_Empenho.IsEmpty()) return;
  F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo->ExcluiRegistro(Q_Objeto_Custo_Empenho);
  AbreTotalCusto();
  // Removing the last line makes the material editable again, so this has to come after the
  // deletion.
  HabilitaMaterialPelasLinhas();
}

// Clears the link from the expense to the line while the line still exists. Without a current
// expense the parameter is null, and since nothing equals null in SQL, the update then changes no
// row.
void T::Q_Objeto_Custo_EmpenhoBeforeDelete(db::DataSet&) {
  // The line's trip expense is offered for import again.
  db::Params despesa{{"id_cte_viagem_despesa", Q_Viagem_Despesa.Active() && !Q_Viagem_Despesa.IsEmpty()
                                                   ? Valor(&Q_Viagem_Despesa, "ID_CTE_VIAGEM_DESPESA")
                                                   : db::Value()}};
  Base().Execute("begin"
                 "   update talvo_fis.cte_viagem_despesa"
                 "   set id_objeto_custo_item_entrada = null "
                 "   where id_cte_viagem_despesa = :id_cte_viagem_despesa;"
                 "end;  ",
                 despesa);
}

// Runs before each post of a line and stops it at the first rule broken, so later checks can rely
// on the earlier ones. The dialog's visible fields decide which checks apply: a hidden asset, fuel
// or maintenance group is not tested.
void T::Q_Objeto_Custo_EmpenhoBeforePost(db::DataSet& d) {
  auto* dlg = F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;
  const auto recusa = [](const std::string& texto, ui::MsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, ui::mbOK);
    ui::Abort();
  };
  // 1. Balance: the item's merchandise, expenses, IPI, freight and ICMS-ST (its invoice-discount share
  // not deducted: the invoice's save checks the lines against the discounted total) less the other lines.
  const double outras = Num(Base().QueryValue(
      "SELECT /*PRG #1757*/ NVL(SUM(VALOR), 0) FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA"
      " WHERE CODIGO_MATERIAL = :m AND CODIGO_ALMOXARIFADO = :a AND SEQUENCIAL_NOTA_ENTRADA = :n"
      "   AND ID_OBJETO_CUSTO_ITEM_ENTRADA <> :id",
      {{"m", Valor(&d, "CODIGO_MATERIAL")}, {"a", Valor(&d, "CODIGO_ALMOXARIFADO")},
       {"n", Valor(&d, "SEQUENCIAL_NOTA_ENTRADA")}, {"id", Valor(&d, "ID_OBJETO_CUSTO_ITEM_ENTRADA")}}));
  const db::DataSet* item = MainTable;
  // Merchandise 1000, expenses 20, IPI 50, freight 30 and ICMS-ST 100, less 700 in other lines,
  // leave 500: a line of 500.00 passes and 500.01 is refused. The line's own stored value is not
  // among the others, so raising a line does not count it twice.
  const double limite = Num(item, "VALOR_MERCADORIA") + Num(item, "DESPESAS_ACESSORIAS") + Num(item, "VALOR_IPI") +
                        Num(item, "VALOR_FRETE") - outras + Num(item, "VALOR_ICMS_ST");
  if (Centavos(limite) < Centavos(Num(&d, "VALOR")))
    recusa("Valor maior que saldo a ser Distribuído!!!", ui::mtWarning);
  // 2. Asset, when the category asks for it.
  if (dlg && dlg->DBEdit4->Visible()) {
    // The clerk types the asset's code, but the line also keeps its internal key. An empty code
    // and an unknown code both end in a null key and get the same message.
    const db::Value id = d.FieldByName("CODIGO_BEM").IsNull()
                             ? db::Value()
                             : BuscaCampo("TALVO_FIS.BEM", "ID_BEM", "CODIGO_BEM", db::Value(Texto(&d, "CODIGO_BEM")));
    d.FieldByName("ID_BEM").SetValue(id);
    if (id.IsNull()) {
      ui::MessageDlg("É obrigatório a escolha um patrimônio.!", ui::mtWarning, ui::mbOK);
      if (dlg->DBEdit4->CanFocus()) dlg->DBEdit4->SetFocus();
      ui::Abort();
    }
    if (!BuscaCampo("TALVO_FIS.BEM", "DATA_BAIXA", "ID_BEM", id).IsNull())
      recusa("OPERAÇÃO NÃO PERMITIDA! O Bem informado já foi baixado. Por favor verifique.", ui::mtError);
    // The cost object is tested apart from the asset typed: one written-off asset linked to it is
    // enough to refuse the line. A line without a cost object skips this test.
    if (!d.FieldByName("CODIGO_OBJETO_CUSTO").IsNull() &&
        Num(Base().QueryValue("SELECT /*PRG #1757*/ COUNT(*) FROM TALVO_FIS.BEM WHERE CODIGO_OBJETO_CUSTO = :o"
                              " AND DATA_BAIXA IS NOT NULL",
                              {{"o", Valor(&d, "CODIGO_OBJETO_CUSTO")}})) > 0)
      recusa("OPERAÇÃO NÃO PERMITIDA! O Objeto de Custo informado está vinculado a um Bem que já foi baixado. Por "
             "favor verifique.",
             ui::mtError);
  }
  // 3. Unified chart of accounts: the account's allowed cost objects and the account itself.
  if (dlg && dlg->plano_contas_unificado == 1) {
    // Loads the account's profile into the dialog's query, which perfil reads below. Without this
    // call the flags would belong to whichever account was loaded before.
    dlg->verifica_conta_contabil(Valor(&d, "CODIGO_EMPENHO"));
    const db::DataSet& perfil = dlg->Q_ContaContabil;
    // The cost object must be active and linked to the account. A missing object finds no link
    // either, so an account with this flag also makes the object mandatory at this point.
    if (Num(&perfil, "POSSUI_OBJETO_CUSTO") >= 1 &&
        Num(Base().QueryValue("SELECT /*PRG #1757*/ COUNT(*) FROM TALVO_GER.OBJETO_CUSTO O,"
                              " TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO C WHERE O.CODIGO_OBJETO_CUSTO = :o AND O.ATIVO = 1"
                              "   AND C.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND C.CODIGO_CONTA_CONTABIL = :c",
                              {{"o", Valor(&d, "CODIGO_OBJETO_CUSTO")}, {"c", Valor(&perfil, "CODIGO_CONTA_CONTABIL")}})) == 0)
      recusa("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", ui::mtError);
    // An account without cost centre keeps no cost object, so a filled one is cleared silently.
    // This comes after the check above, which still needs the object as it was typed.
    if (Num(&perfil, "POSSUI_CENTRO_CUSTO") == 0 && !d.FieldByName("CODIGO_OBJETO_CUSTO").IsNull())
      d.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(db::Value());
    if (!d.FieldByName("CODIGO_EMPENHO").IsNull() && !dlg->ContaUnificadaValida(Valor(&d, "CODIGO_EMPENHO"), false))
      recusa("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário "
             "configurá-la no cadastro de Plano de Contas! ",
             ui::mtError);
  }
  // 4. Fuel.
  if (dlg && dlg->gpbFrotas->Visible() && (Num(&d, "QUANTIDADE_COMBUSTIVEL") <= 0 || Num(&d, "KM_ATUAL") < 1))
    recusa("O Material pertence a um Grupo da Família combustível. \rOs campos Quantidade e KM Atual são obrigatórios!",
           ui::mtWarning);
  // 5. Industrial maintenance: the order and its quantity, one of the invoice's purchase orders' orders.
  if (dlg && dlg->grpManutencaoIndustrial->Visible() && Texto(Nota(), "SITUACAO").substr(0, 1) != "F") {
    if (Num(&d, "NUM_OS_MANUTENCAO_INDUSTRIAL") == 0)
      recusa("Atenção! A categoria exige que seja informada a ordem de serviço na distribuição financeira do item!",
             ui::mtWarning);
    if (Num(&d, "QUANTIDADE_OS_MANUTENCAO") == 0)
      recusa("Atenção! A categoria exige que seja informada a quantidade executada da ordem de serviço na "
             "distribuição financeira do item!",
             ui::mtWarning);
    // The orders are read again for this invoice on each post, because its purchase orders may
    // have changed meanwhile.
    AbreOrdensServicoIndustrial(0);
    // Starting from IsEmpty means that an invoice without related orders accepts any order number.
    // Otherwise the loop looks for a match: with orders 10 and 12, a line with 12 passes at the
    // second row and one with 13 is refused.
    bool achou = Q_VerificaOrdemServicoIndustrial.IsEmpty();
    for (Q_VerificaOrdemServicoIndustrial.First(); !achou && !Q_VerificaOrdemServicoIndustrial.Eof();
         Q_VerificaOrdemServicoIndustrial.Next())
      achou = Num(&Q_VerificaOrdemServicoIndustrial, "SEQUENCIAL_ORDEM_SERVICO") == Num(&d, "NUM_OS_MANUTENCAO_INDUSTRIAL");
    if (!achou)
      recusa("Atenção! A categoria exige que seja informada a ordem de serviço na distribuição financeira do item que "
             "esteja relacionado com as Orden(s) de Compra(s) informado(s) na Nota de Entrada!",
             ui::mtWarning);
  }
}

// The query is closed first because new parameter values take effect only when it is opened again.
void T::AbreOrdensServicoIndustrial(double ordem) {
  Q_VerificaOrdemServicoIndustrial.Close();
  Q_VerificaOrdemServicoIndustrial.ParamByName("sequencial_nota_entrada").SetValue(Valor(MainTable, "SEQUENCIAL_NOTA_ENTRADA"));
  Q_VerificaOrdemServicoIndustrial.ParamByName("sequencial_ordem_servico").SetValue(db::Value(ordem));
  Q_VerificaOrdemServicoIndustrial.Open();
}

void T::SpeedButton1Click(ui::Component*) {
  if (!SpeedButton1->Enabled()) return;
  if (Edit2->CanFocus()) Edit2->SetFocus();
  if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = ui::Form::Create<TF_PesquisaGlobal2>(GetApplication());
  const db::Value r = F_PesquisaGlobal2->Open(
      "SELECT /*PRG #1757*/ t.id_tabela_rateio \"Tabela\", t.descricao \"Descrição\" FROM talvo_ger.tabela_rateio t", 1, 1, 1,
      pgWordSearch);
  if (r.IsNull()) return;
  Edit2->SetText(r.AsString());
  // Called directly so that the description appears at once, without waiting for the clerk to
  // leave the field.
  Edit2Exit(Edit2);
}

// Blank text leaves the old description; a code that is not found clears it. The caption is more
// than display, since the question in SpeedButton2Click names the table by it.
void T::Edit2Exit(ui::Component*) {
  std::string t = Edit2->Text();
  if (t.find_first_not_of(' ') == std::string::npos) return;
  const db::Value d = BuscaCampo("TALVO_GER.TABELA_RATEIO", "DESCRICAO", "ID_TABELA_RATEIO", db::Value(t));
  Label29->SetCaption(d.IsNull() ? std::string() : d.AsString());
}

// The database procedure finds the item by material, warehouse and invoice, so the item must be
// stored before it runs. The save comes first even when no table has been typed.
void T::SpeedButton2Click(ui::Component*) {
  SalvaItemAntesLinha(true);
  if (Edit2->Text().empty()) return;
  if (ui::MessageDlg("Deseja incluir a Distribuição Financeira com base na Tabela " + Label29->Caption() + "?",
                     ui::mtConfirmation, ui::mbYes | ui::mbNo) != ui::mrYes)
    return;
  double tabela = 0;
  if (!db::TryStrToFloat(Edit2->Text(), tabela)) {
    ui::MessageDlg("Tabela de rateio inválida!", ui::mtError, ui::mbOK);
    ui::Abort();
  }
  db::Params p{{"p_id_tabela_rateio", db::Value(tabela)},
               {"p_codigo_almoxarifado", Valor(MainTable, "CODIGO_ALMOXARIFADO")},
               {"p_codigo_material", Valor(MainTable, "CODIGO_MATERIAL")},
               {"p_sequencial_nota_entrada", Valor(Nota(), "SEQUENCIAL_NOTA_ENTRADA")}};
  // The block commits by itself, so the lines remain even if the clerk later cancels the item, and
  // anything else pending on this connection is committed with them. The rows are created in the
  // database, not through the dataset, so its insert and post handlers do not run for them.
  Base().Execute(" begin   /*PRG #1757*/   "
                 "   talvo_ger.pkg_tabela_rateio_item.incluir_distribuicao_entrada(:p_id_tabela_rateio,"
                 " :p_codigo_almoxarifado, :p_codigo_material, :p_sequencial_nota_entrada ); "
                 "   commit; "
                 " end;      ",
                 p);
  AbreObjetosCusto();
  AbreTotalCusto();
  HabilitaMaterialPelasLinhas();
}

void T::btnDespesaClick(ui::Component*) {
  if (!btnDespesa->Enabled() || !MainTable) return;
  SalvaItemAntesLinha(false);
  // Declared after the save, so a failed save skips the reload, while any later exit, including an
  // exception from the dialog, still refreshes lines, totals and controls. The dialog is declared
  // after it and is therefore destroyed before the reload happens.
  struct Reabre {
    T* t;
    ~Reabre() {
      t->AbreObjetosCusto();
      t->AbreTotalCusto();
      t->HabilitaMaterialPelasLinhas();
    }
  } reabre{this};
  TF_Nota_Entrada_Detalhe_Item_Despesa_Novo despesas(this, this);
  despesas.Abre(Valor(Nota(), "CODIGO_EMPRESA"), Valor(Nota(), "CODIGO_FORNECEDOR"));
  despesas.ShowModal();
}
