// TF_Entidade2_Cliente, tabs "Suframa" (the PIS/COFINS benefit and its rates),
// "ECF" (point-of-sale discount and export), "Observações", "Informações"
// (what suppliers record about the client), "Seções" (commercial sections with
// their price table, typed in the grid) and "CND" (debt-clearance
// certificates); and the opening and showing of the later tabs.
#include <QKeyEvent>
#include <cmath>

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "registry/ClienteTela.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Cliente_CND.h"
#include "registry/U_Entidade2_Cliente_Informacao.h"
#include "registry/U_Entidade2_Detalhe.h"

using namespace cliente_tela;

namespace {
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }
// Blank text counts as missing just like null, so a cell holding only spaces does not pass as
// filled.
bool Vazio(const db::Field& f) { return f.IsNull() || EmBranco(f.AsString()); }
}  // namespace

void TF_Entidade2_Cliente::CriaSuframaECF() {
  tsSuframa = new ui::TabSheet(this, "tsSuframa", PageControl1);
  tsSuframa->SetCaption("Suframa");
  QWidget* su = tsSuframa;
  DBCheckBox7 = new ui::DBCheckBox(this, "DBCheckBox7", su);
  DBCheckBox7->SetCaption("Benefício PIS / COFINS ");
  DBCheckBox7->SetBounds(8, 10, 220, 18);
  DBCheckBox7->SetField(ui::BindField(&dsCliente, "BENEFICIO_PIS_COFINS"));
  DBCheckBox8 = new ui::DBCheckBox(this, "DBCheckBox8", su);
  DBCheckBox8->SetCaption("Exibir observações corpo nota");
  DBCheckBox8->SetBounds(240, 10, 240, 18);
  DBCheckBox8->SetField(ui::BindField(&dsCliente, "OBS_PIS_COFINS_BENEFICIO"));
  Rotulo(this, su, "lbPis", "PIS", 8, 40, 60);
  edtAliquotaPis = Edit(this, su, "edtAliquotaPis", &dsCliente, "ALIQUOTA_PIS", 8, 56, 80);
  Rotulo(this, su, "lbPisPerc", "%", 92, 60, 20);
  Rotulo(this, su, "lbCofins", "COFINS", 120, 40, 60);
  edtAliquotaCofins = Edit(this, su, "edtAliquotaCofins", &dsCliente, "ALIQUOTA_COFINS", 120, 56, 80);
  Rotulo(this, su, "lbCofinsPerc", "%", 204, 60, 20);
  // Both boxes share one handler, because the rates depend on the two together: either one is
  // enough to keep them.
  DBCheckBox7->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::DBCheckBox7Click);
  DBCheckBox8->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::DBCheckBox7Click);

  tsECF = new ui::TabSheet(this, "tsECF", PageControl1);
  tsECF->SetCaption("ECF");
  QWidget* ec = tsECF;
  Rotulo(this, ec, "lbDescontoVendaECF", "Desconto Venda ECF", 8, 10, 140);
  edtDescontoVendaECF = Edit(this, ec, "edtDescontoVendaECF", &dsCliente, "DESCONTO_VENDA_ECF", 8, 26, 100);
  cbExportarParaModuloPDV = new ui::DBCheckBox(this, "cbExportarParaModuloPDV", ec);
  cbExportarParaModuloPDV->SetCaption("Exportar para Módulo PDV");
  cbExportarParaModuloPDV->SetBounds(130, 28, 220, 18);
  cbExportarParaModuloPDV->SetField(ui::BindField(&dsCliente, "EXPORTAR_MODULO_PDV"));
  cbExportarParaModuloPDV->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::cbExportarParaModuloPDVClick);

  tsObservacoes = new ui::TabSheet(this, "tsObservacoes", PageControl1);
  tsObservacoes->SetCaption("Observações");
  DBMemoObservacao = new ui::DBMemo(this, "DBMemoObservacao", tsObservacoes);
  DBMemoObservacao->SetBounds(8, 8, 840, 478);
  DBMemoObservacao->SetField(ui::BindField(&dsCliente, "OBSERVACAO"));
}

void TF_Entidade2_Cliente::DBCheckBox7Click(ui::Component*) {
  // Clicks are handled only while this tab is showing, so a change of the boxes behind another tab
  // cannot clear the rates.
  if (PageControl1->ActivePage() != tsSuframa) return;
  // One flag is enough: with the benefit off and the note text on, the rates stay open; only with
  // both off are they cleared and disabled.
  const bool algum = C("BENEFICIO_PIS_COFINS").AsString() == "1" || C("OBS_PIS_COFINS_BENEFICIO").AsString() == "1";
  if (!algum) {
    // The client record must be in edit state before its fields can be cleared.
    EditaCliente();
    C("ALIQUOTA_PIS").Clear();
    C("ALIQUOTA_COFINS").Clear();
  }
  edtAliquotaPis->SetEnabled(algum);
  edtAliquotaCofins->SetEnabled(algum);
}

void TF_Entidade2_Cliente::cbExportarParaModuloPDVClick(ui::Component*) {
  // Guards against re-entry: putting the tick back below can fire this same handler again, which
  // would ask a second time. Being static, the flag is shared by all instances of the form.
  static bool voltando = false;
  if (voltando) return;
  const bool marcado = cbExportarParaModuloPDV->Checked();
  // Unticking is asked before it stays: an integrated client keeps the export.
  if (!marcado && C("EXPORTAR_MODULO_PDV").OldValue().AsInteger() == 1 && !LiberaExportacaoPDV()) {
    // The refusal is undone in the field first, and Refresh then brings the box back in line with
    // it; the flag covers just these steps.
    voltando = true;
    EditaCliente();
    C("EXPORTAR_MODULO_PDV").SetAsInteger(1);
    cbExportarParaModuloPDV->Refresh();
    voltando = false;
    if (cbExportarParaModuloPDV->CanFocus()) cbExportarParaModuloPDV->SetFocus();
    habilitaDesabilitaECF(true);
    return;
  }
  habilitaDesabilitaECF(marcado);
}

// --- Informações, Seções, CND -------------------------------------------------------------------

void TF_Entidade2_Cliente::CriaFornecedores() {
  db::Database* base = &DataModule_Library->Database1;
  for (db::Query* q : {&Q_Entidade2_Fornecedor, &Q_Entidade2_Informacao, &Q_Secao, &qryCND}) q->SetDatabase(base);
  // CLIENTE_FORNECEDOR has one row per supplier and information type, so DISTINCT is what lists a
  // supplier with five records only once.
  Q_Entidade2_Fornecedor.SQL().SetText(
      "SELECT /*PRG#4358*/ DISTINCT CF.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL FROM TALVO_FIN.CLIENTE_FORNECEDOR CF"
      " JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = CF.CODIGO_FORNECEDOR"
      " WHERE CF.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY CF.CODIGO_FORNECEDOR");
  // With cached updates a post stays in memory until it is applied, and the update object supplies
  // the statements, since a joined query has no single table to write to.
  Q_Entidade2_Informacao.SetCachedUpdates(true);
  Q_Entidade2_Informacao.SetUpdateObject(&Upd_Entidade2_Informacao);
  // The LEFT JOIN keeps values that have no entry in TIPO_INFORMACAO_VALOR: they are listed with
  // an empty DESCRICAO_VALOR instead of vanishing.
  Q_Entidade2_Informacao.SQL().SetText(
      "SELECT /*PRG#4358*/ CF.ID_CLIENTE_FORNECEDOR, CF.CODIGO_CLIENTE, CF.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL,"
      " CF.ID_TIPO_INFORMACAO, TI.DESCRICAO, CF.VALOR, TIV.DESCRICAO DESCRICAO_VALOR"
      " FROM TALVO_FIN.CLIENTE_FORNECEDOR CF"
      " JOIN TALVO_FIN.TIPO_INFORMACAO TI ON TI.ID_TIPO_INFORMACAO = CF.ID_TIPO_INFORMACAO"
      " JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = CF.CODIGO_FORNECEDOR"
      " LEFT JOIN TALVO_FIN.TIPO_INFORMACAO_VALOR TIV ON TIV.ID_TIPO_INFORMACAO = CF.ID_TIPO_INFORMACAO"
      " AND TIV.VALOR = CF.VALOR"
      " WHERE CF.CODIGO_CLIENTE = :CODIGO_CLIENTE AND CF.CODIGO_FORNECEDOR = :FORNECEDOR ORDER BY TI.DESCRICAO");
  // Rows are found by the table's own key (client, supplier, type).
  Upd_Entidade2_Informacao.InsertSQL.SetText(
      "INSERT INTO TALVO_FIN.CLIENTE_FORNECEDOR (ID_CLIENTE_FORNECEDOR, CODIGO_CLIENTE, CODIGO_FORNECEDOR,"
      " ID_TIPO_INFORMACAO, VALOR) VALUES (:ID_CLIENTE_FORNECEDOR, :CODIGO_CLIENTE, :CODIGO_FORNECEDOR,"
      " :ID_TIPO_INFORMACAO, :VALOR)");
  // Only VALOR can change. The other columns form the key, which is why the dialog's key is locked
  // when modifying.
  Upd_Entidade2_Informacao.ModifySQL.SetText(
      "UPDATE TALVO_FIN.CLIENTE_FORNECEDOR SET VALOR = :VALOR WHERE CODIGO_CLIENTE = :OLD_CODIGO_CLIENTE"
      " AND CODIGO_FORNECEDOR = :OLD_CODIGO_FORNECEDOR AND ID_TIPO_INFORMACAO = :OLD_ID_TIPO_INFORMACAO");
  Upd_Entidade2_Informacao.DeleteSQL.SetText(
      "DELETE FROM TALVO_FIN.CLIENTE_FORNECEDOR WHERE CODIGO_CLIENTE = :OLD_CODIGO_CLIENTE"
      " AND CODIGO_FORNECEDOR = :OLD_CODIGO_FORNECEDOR AND ID_TIPO_INFORMACAO = :OLD_ID_TIPO_INFORMACAO");
  // Columns flagged as required by the query, including descriptions from joined tables, would
  // stop a post; the flag is lifted and the BeforePost check decides instead.
  Q_Entidade2_Informacao.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };
  // The client code and the id are filled as soon as the row is born. The sequence number is drawn
  // at that moment, so a cancelled row leaves a gap in the numbering.
  Q_Entidade2_Informacao.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("CODIGO_CLIENTE").SetValue(C("CODIGO_CLIENTE").Value());
    ds.FieldByName("ID_CLIENTE_FORNECEDOR").SetAsFloat(ProximaSequencia("talvo_fin.sq_cliente_Fornecedor"));
  };
  Q_Entidade2_Informacao.BeforePost = [this](db::DataSet& ds) { Q_Entidade2_InformacaoBeforePost(ds); };
  // Suppliers and their information work as master and detail: each move in the left list closes
  // the right one and opens it for the supplier now current. An empty supplier list passes null,
  // which matches no row because SQL equality with null is never true.
  Q_Entidade2_Fornecedor.AfterScroll = [this](db::DataSet& ds) {
    Q_Entidade2_Informacao.Close();
    Q_Entidade2_Informacao.ParamByName("CODIGO_CLIENTE").SetValue(qryCliente.IsEmpty() ? db::Value(0) : C("CODIGO_CLIENTE").Value());
    Q_Entidade2_Informacao.ParamByName("FORNECEDOR")
        .SetValue(ds.IsEmpty() ? db::Value() : ds.FieldByName("CODIGO_FORNECEDOR").Value());
    Q_Entidade2_Informacao.Open();
  };
  // An empty list is passed on by hand, so the right grid is emptied too and does not keep the
  // previous client's rows.
  Q_Entidade2_Fornecedor.AfterOpen = [this](db::DataSet& ds) {
    if (ds.IsEmpty()) Q_Entidade2_Fornecedor.AfterScroll(ds);
  };

  Q_Secao.SetCachedUpdates(true);
  Q_Secao.SetUpdateObject(&Upd_Secao);
  // The inner join on the price table means that a section row appears only if its
  // SEQUENCIAL_TABELA_PRECO points to an existing table.
  Q_Secao.SQL().SetText(
      "SELECT /* PRG #4358 */ SC.ID_SECAO_COMERCIAL_CLIENTE, SC.ID_SECAO_COMERCIAL, S.DESCRICAO DESCRICAO_SECAO,"
      " SC.CODIGO_CLIENTE, SC.SEQUENCIAL_TABELA_PRECO, TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA"
      " FROM TALVO_VEN.SECAO_COMERCIAL_CLIENTE SC"
      " JOIN TALVO_VEN.SECAO_COMERCIAL S ON S.ID_SECAO_COMERCIAL = SC.ID_SECAO_COMERCIAL"
      " JOIN TALVO_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = SC.SEQUENCIAL_TABELA_PRECO"
      " WHERE SC.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY SC.ID_SECAO_COMERCIAL_CLIENTE");
  Upd_Secao.InsertSQL.SetText(
      "INSERT INTO TALVO_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL_CLIENTE, ID_SECAO_COMERCIAL, CODIGO_CLIENTE,"
      " SEQUENCIAL_TABELA_PRECO) VALUES (:ID_SECAO_COMERCIAL_CLIENTE, :ID_SECAO_COMERCIAL, :CODIGO_CLIENTE,"
      " :SEQUENCIAL_TABELA_PRECO)");
  // The row is found by its own id, so both the section and the price table can be changed in
  // place.
  Upd_Secao.ModifySQL.SetText(
      "UPDATE TALVO_VEN.SECAO_COMERCIAL_CLIENTE SET ID_SECAO_COMERCIAL = :ID_SECAO_COMERCIAL,"
      " SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO"
      " WHERE ID_SECAO_COMERCIAL_CLIENTE = :OLD_ID_SECAO_COMERCIAL_CLIENTE");
  Upd_Secao.DeleteSQL.SetText(
      "DELETE FROM TALVO_VEN.SECAO_COMERCIAL_CLIENTE WHERE ID_SECAO_COMERCIAL_CLIENTE = :OLD_ID_SECAO_COMERCIAL_CLIENTE");
  Q_Secao.AfterOpen = [](db::DataSet& ds) {
    for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
  };
  Q_Secao.BeforeInsert = [this](db::DataSet& ds) { Q_SecaoBeforeInsert(ds); };
  // The id and the client code are not columns of the grid, so they have to be filled here for the
  // INSERT.
  Q_Secao.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_SECAO_COMERCIAL_CLIENTE").SetAsFloat(ProximaSequencia("TALVO_VEN.sq_secao_comercial_cliente"));
    ds.FieldByName("CODIGO_CLIENTE").SetValue(C("CODIGO_CLIENTE").Value());
  };
  Q_Secao.BeforePost = [this](db::DataSet& ds) { Q_SecaoBeforePost(ds); };
  // A post only reaches the update cache. GravaJa is called straight after it, as after the delete
  // in b_del_secaoClick, because sections are typed in the grid with no dialog to save them.
  Q_Secao.AfterPost = [this](db::DataSet&) { GravaJa(Q_Secao); };

  qryCND.SetCachedUpdates(true);
  qryCND.SetUpdateObject(&updCND);
  // The certificate with the latest expiry date comes first.
  qryCND.SQL().SetText(
      "SELECT /*PRG#4358*/ ID_CLIENTE_CND, CODIGO_CLIENTE, NUMERO, PROTOCOLO, DATA_VALIDADE FROM TALVO_FIN.CLIENTE_CND"
      " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY DATA_VALIDADE DESC");
  updCND.InsertSQL.SetText(
      "INSERT INTO TALVO_FIN.CLIENTE_CND (ID_CLIENTE_CND, CODIGO_CLIENTE, NUMERO, PROTOCOLO, DATA_VALIDADE)"
      " VALUES (:ID_CLIENTE_CND, :CODIGO_CLIENTE, :NUMERO, :PROTOCOLO, :DATA_VALIDADE)");
  // A row changed meanwhile by someone else is left alone.
  const std::string antigos =
      " WHERE ID_CLIENTE_CND = :OLD_ID_CLIENTE_CND AND CODIGO_CLIENTE = :OLD_CODIGO_CLIENTE AND NUMERO = :OLD_NUMERO"
      " AND PROTOCOLO = :OLD_PROTOCOLO AND DATA_VALIDADE = :OLD_DATA_VALIDADE";
  updCND.ModifySQL.SetText("UPDATE TALVO_FIN.CLIENTE_CND SET ID_CLIENTE_CND = :ID_CLIENTE_CND,"
                           " CODIGO_CLIENTE = :CODIGO_CLIENTE, NUMERO = :NUMERO, PROTOCOLO = :PROTOCOLO,"
                           " DATA_VALIDADE = :DATA_VALIDADE" +
                           antigos);
  updCND.DeleteSQL.SetText("DELETE FROM TALVO_FIN.CLIENTE_CND" + antigos);
  qryCND.AfterInsert = [this](db::DataSet& ds) { qryCNDAfterInsert(ds); };
  qryCND.BeforePost = [this](db::DataSet& ds) { qryCNDBeforePost(ds); };

  // --- Informações ---
  tsInformacoes = new ui::TabSheet(this, "tsInformacoes", PageControl1);
  tsInformacoes->SetCaption("Informações");
  QWidget* in = tsInformacoes;
  B_Adiciona_Info_Especificas = Botao(this, in, "B_Adiciona_Info_Especificas", "Adiciona", 8, 6, 90);
  B_modifica_Info_Especificas = Botao(this, in, "B_modifica_Info_Especificas", "Modifica", 102, 6, 90);
  B_Exclui_Info_Especificas = Botao(this, in, "B_Exclui_Info_Especificas", "Exclui", 196, 6, 90);
  DBGrid11 = new ui::GridTableView(this, "DBGrid11", in);
  DBGrid11->SetBounds(8, 36, 340, 450);
  Coluna(this, DBGrid11, "CODIGO_FORNECEDOR", "Fornec.", 70);
  Coluna(this, DBGrid11, "RAZAO_SOCIAL", "Razão Social", 250);
  DBGrid11->SetDataSource(&DS_Entidade2_Fornecedor);
  DBGrid11->SetReadOnly(true);
  DBGrid12 = new ui::GridTableView(this, "DBGrid12", in);
  DBGrid12->SetBounds(356, 36, 492, 450);
  Coluna(this, DBGrid12, "DESCRICAO", "Informação", 180);
  Coluna(this, DBGrid12, "VALOR", "Valor", 120);
  Coluna(this, DBGrid12, "DESCRICAO_VALOR", "Descrição", 170);
  DBGrid12->SetDataSource(&DS_Entidade2_Informacao);
  DBGrid12->SetReadOnly(true);
  // A title click sorts either list; the handler receives the grid that was clicked, so one lambda
  // serves both.
  for (ui::GridView* g : std::initializer_list<ui::GridView*>{DBGrid11, DBGrid12})
    g->OnTitleClick = [this](ui::GridView* grade, ui::GridColumn* coluna) {
      ui::Dispatch(this, [grade, coluna] { OrdenaGradeConsulta(*grade, *coluna); });
    };
  B_Adiciona_Info_Especificas->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::B_Adiciona_Info_EspecificasClick);
  B_modifica_Info_Especificas->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::B_modifica_Info_EspecificasClick);
  B_Exclui_Info_Especificas->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::B_Exclui_Info_EspecificasClick);
  // Going through the button keeps its rules: a double click does nothing while the button is
  // disabled.
  DBGrid12->OnDblClick = [this](ui::Component*) {
    if (B_modifica_Info_Especificas->Enabled()) B_modifica_Info_Especificas->Click();
  };
  {
    auto* m = cliente_tela::Menu(this, DBGrid12, "PopupMenuInformacao");
    cliente_tela::Item(*this, m, "Adiciona4", "Adiciona", "Ins", B_Adiciona_Info_Especificas);
    cliente_tela::Item(*this, m, "Modifica7", "Modifica", "Enter", B_modifica_Info_Especificas);
    cliente_tela::Item(*this, m, "Exclui4", "Exclui", "Ctrl+Del", B_Exclui_Info_Especificas);
  }

  // --- Seções ---
  tsSecoes = new ui::TabSheet(this, "tsSecoes", PageControl1);
  tsSecoes->SetCaption("Seções");
  QWidget* se = tsSecoes;
  b_add_secao = Botao(this, se, "b_add_secao", "Adiciona", 8, 6, 90);
  b_del_secao = Botao(this, se, "b_del_secao", "Exclui", 102, 6, 90);
  DBGrid17 = new ui::GridTableView(this, "DBGrid17", se);
  DBGrid17->SetBounds(8, 36, 840, 430);
  Coluna(this, DBGrid17, "ID_SECAO_COMERCIAL", "Seção", 80);
  // Descriptions come from lookups on the code beside them and are not columns of the INSERT or
  // UPDATE, so typing in them is blocked.
  Coluna(this, DBGrid17, "DESCRICAO_SECAO", "Descrição", 300)->SetReadOnly(true);
  Coluna(this, DBGrid17, "NUMERO_TABELA", "Tabela Preço", 90);
  Coluna(this, DBGrid17, "DESCRICAO_TABELA", "Descrição", 300)->SetReadOnly(true);
  DBGrid17->SetDataSource(&DS_Secao);
  // This is the one grid among these tabs that is typed in directly; the others are read-only and
  // edited through dialogs.
  DBGrid17->SetEditable(true);
  Rotulo(this, se, "lbRodapeSecao", " <F3> - Pesquisa Seção e Tabela de Preço", 8, 470, 400);
  b_add_secao->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::b_add_secaoClick);
  b_del_secao->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::b_del_secaoClick);
  // Leaving a column drives the typing: it fills the descriptions and, at the last column, posts
  // the row or starts the next one.
  DBGrid17->OnColExit = [this](ui::GridView*, ui::GridColumn* saiu) { DBGrid17ColExit(saiu); };
  DBGrid17->OnEditKeyDown = [this](ui::GridView*, ui::GridColumn* c, int& key, int) { DBGrid17KeyDown(c, key); };
  DBGrid17->OnTitleClick = [this](ui::GridView* grade, ui::GridColumn* coluna) {
    ui::Dispatch(this, [grade, coluna] { OrdenaGradeConsulta(*grade, *coluna); });
  };
  {
    auto* m = cliente_tela::Menu(this, DBGrid17, "PopupMenuSecao");
    cliente_tela::Item(*this, m, "MenuItem15", "Adiciona", "Ins", b_add_secao);
    cliente_tela::Item(*this, m, "MenuItem17", "Exclui", "Ctrl+Del", b_del_secao);
  }

  // --- CND ---
  tsCND = new ui::TabSheet(this, "tsCND", PageControl1);
  tsCND->SetCaption("CND");
  QWidget* cn = tsCND;
  btnIncluirCND = Botao(this, cn, "btnIncluirCND", "Inclui", 8, 6, 90);
  btnIncluirCND->SetHint("Inclui CND");
  btnAlterarCND = Botao(this, cn, "btnAlterarCND", "Altera", 102, 6, 90);
  btnAlterarCND->SetHint("Altera CND");
  btnExcluiCND = Botao(this, cn, "btnExcluiCND", "Exclui", 196, 6, 90);
  btnExcluiCND->SetHint("Exclui CND");
  cxGridCND = new ui::GridTableView(this, "cxGridCND", cn);
  cxGridCND->SetBounds(8, 36, 840, 450);
  Coluna(this, cxGridCND, "NUMERO", "Número", 250);
  Coluna(this, cxGridCND, "PROTOCOLO", "Protocolo", 250);
  Coluna(this, cxGridCND, "DATA_VALIDADE", "Validade", 110);
  cxGridCND->SetDataSource(&dsCND);
  cxGridCND->SetReadOnly(true);
  // The three buttons share one handler, which tells them apart by the sender pointer.
  for (ui::SpeedButton* b : {btnIncluirCND, btnAlterarCND, btnExcluiCND})
    b->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::btnIncluirCNDClick);
  cxGridCND->OnDblClick = [this](ui::Component*) {
    if (!qryCND.IsEmpty() && btnAlterarCND->Enabled()) btnAlterarCND->Click();
  };
  {
    auto* m = cliente_tela::Menu(this, cxGridCND, "PopupMenuCND");
    cliente_tela::Item(*this, m, "Adiciona10", "&Adiciona", "Ins", btnIncluirCND);
    cliente_tela::Item(*this, m, "Modifica11", "&Modifica", "Alt+Enter", btnAlterarCND);
    cliente_tela::Item(*this, m, "Exclui11", "&Exclui", "Ctrl+Del", btnExcluiCND);
  }
}

// Reloads the lists of the later tabs for the client now in qryCliente. It must run again when the
// client changes, since each query keeps the parameter it was opened with.
void TF_Entidade2_Cliente::AbreListasComerciais() {
  // With no client, or with a code that is still null, the lists open with 0: client 57 opens them
  // all with 57, a client without a code with 0.
  const db::Value codigo = qryCliente.IsEmpty() ? db::Value(0) : C("CODIGO_CLIENTE").Value();
  // Q_Entidade2_Informacao is absent on purpose: opening Q_Entidade2_Fornecedor runs the events
  // that load it.
  for (db::Query* q : {&Q_Bloqueio, &qryCND, &Q_Secao, &Q_Entidade2_Fornecedor}) {
    q->Close();
    q->ParamByName("CODIGO_CLIENTE").SetValue(codigo.IsNull() ? db::Value(0) : codigo);
    q->Open();
  }
  // Kept out of the loop because its parameter is called CLIENTE, not CODIGO_CLIENTE.
  qryContatoCliente.Close();
  qryContatoCliente.ParamByName("CLIENTE").SetValue(codigo.IsNull() ? db::Value(0) : codigo);
  qryContatoCliente.Open();
  // Properties hang on the entity, not on the client, so they are reloaded only when the entity
  // detail form exists.
  if (F_Entidade2_Detalhe) {
    Q_Propriedade.Close();
    Q_Propriedade.ParamByName("ID_ENTIDADE").SetValue(Entidade().FieldByName("ID_ENTIDADE").Value());
    Q_Propriedade.Open();
  }
  AbreRede();
}

// Decides which tabs show, from the settings, the current company's line of business and ExibeECF,
// and then sets the controls that depend on the client's own flags.
void TF_Entidade2_Cliente::MostraAbasComerciais() {
  tsDependentes->SetTabVisible(LeConfiguracao("CONTROLA_DEPENDENTE").AsString() == "1");
  tsPropriedades->SetTabVisible(RamoAtividadeEmpresa(static_cast<double>(EmpresaAtual())) == "AGRI");
  tsECF->SetTabVisible(ExibeECF);
  tsInformacoes->SetTabVisible(LeConfiguracao("CLIENTE_FORNECEDOR").AsString() == "1");
  habilitaDesabilitaECF(C("EXPORTAR_MODULO_PDV").AsInteger() == 1);
  const bool beneficio =
      C("BENEFICIO_PIS_COFINS").AsString() == "1" || C("OBS_PIS_COFINS_BENEFICIO").AsString() == "1";
  // The present state is part of the condition, so this can only switch the rates off: an edit
  // already disabled stays disabled even when the client has the benefit.
  edtAliquotaPis->SetEnabled(beneficio && edtAliquotaPis->Enabled());
  edtAliquotaCofins->SetEnabled(beneficio && edtAliquotaCofins->Enabled());
}

// --- supplier information -------------------------------------------------------------------------

namespace {
// The dialog is created and bound on first use and then reused; the client form is its owner.
// Binding once is enough because the query object stays the same across reopenings.
TF_Entidade2_Cliente_Informacao* Informacao(TF_Entidade2_Cliente& f) {
  if (!f.F_Informacao) {
    f.F_Informacao = ui::Form::Create<TF_Entidade2_Cliente_Informacao>(&f);
    f.F_Informacao->Liga(f.Q_Entidade2_Informacao);
  }
  return f.F_Informacao;
}
}  // namespace

// Reopens the supplier list and returns to the supplier that was current. A reload is needed
// because adding information can bring in a new supplier, and deleting a supplier's last record
// takes it off the list.
void TF_Entidade2_Cliente::ReabreFornecedores() {
  const db::Value atual = Q_Entidade2_Fornecedor.IsEmpty() ? db::Value()
                                                           : Q_Entidade2_Fornecedor.FieldByName("CODIGO_FORNECEDOR").Value();
  ReabreLista(Q_Entidade2_Fornecedor, "CODIGO_CLIENTE");
  // Moving to the supplier also reloads its information through AfterScroll. If the supplier is
  // gone, Locate finds nothing and the list stays where it opened.
  if (!atual.IsNull()) Q_Entidade2_Fornecedor.Locate("CODIGO_FORNECEDOR", atual);
}

void TF_Entidade2_Cliente::B_Adiciona_Info_EspecificasClick(ui::Component*) {
  if (!B_Adiciona_Info_Especificas->Enabled()) return;
  auto* d = Informacao(*this);
  // A new record needs its supplier and type chosen, so the key is open; when modifying it is
  // closed. The dialog is reused, so this is set at each opening.
  d->HabilitaChave(true);
  // An exception from the dialog ends here, so the supplier list is still reloaded below.
  try {
    d->NovoRegistro(Q_Entidade2_Informacao);
  } catch (const std::exception&) {
  }
  ReabreFornecedores();
}

void TF_Entidade2_Cliente::B_modifica_Info_EspecificasClick(ui::Component*) {
  // Shortcuts and double clicks can arrive with nothing selected, hence the check for an empty
  // list as well as for the button.
  if (!B_modifica_Info_Especificas->Enabled() || Q_Entidade2_Informacao.IsEmpty()) return;
  auto* d = Informacao(*this);
  d->HabilitaChave(false);
  try {
    d->AlteraRegistro(Q_Entidade2_Informacao);
  } catch (const std::exception&) {
  }
  ReabreFornecedores();
}

void TF_Entidade2_Cliente::B_Exclui_Info_EspecificasClick(ui::Component*) {
  if (!B_Exclui_Info_Especificas->Enabled() || Q_Entidade2_Informacao.IsEmpty()) return;
  try {
    // The deletion goes through the dialog object even though no editing takes place, so it is
    // created here if this is the first action.
    Informacao(*this)->ExcluiRegistro(Q_Entidade2_Informacao);
  } catch (const std::exception&) {
  }
  ReabreFornecedores();
}

void TF_Entidade2_Cliente::Q_Entidade2_InformacaoBeforePost(db::DataSet& ds) {
  // The value is checked against the chosen type at every post; a refused one shows a message, and
  // Abort keeps the row unposted.
  if (ValorPermitidoTipoInformacao(ds.FieldByName("ID_TIPO_INFORMACAO").Value(), ds.FieldByName("VALOR").Value()))
    return;
  ui::MessageDlg("Valor inválido para este tipo de informação !", ui::mtError, ui::mbOK);
  ui::Abort();
}

// --- commercial sections ------------------------------------------------------------------------------

void TF_Entidade2_Cliente::Q_SecaoBeforeInsert(db::DataSet& ds) {
  // A row still being typed counts as a row (an empty list's first blank row included).
  const bool temLinha = !ds.IsEmpty() || ds.State() == db::DataSetState::Insert;
  // A new row is refused while the current one has neither section nor table, so blank rows cannot
  // pile up. If either is filled, this check lets the insert go on.
  if (temLinha && Vazio(ds.FieldByName("ID_SECAO_COMERCIAL")) && Vazio(ds.FieldByName("NUMERO_TABELA")))
    ui::Abort();
}

// Completes a section row before it is posted. The user types NUMERO_TABELA, but the table stores
// SEQUENCIAL_TABELA_PRECO, so the number is translated here. MAX makes the query return exactly
// one row: the highest sequence if the number repeats, null if the company has no such table.
void TF_Entidade2_Cliente::Q_SecaoBeforePost(db::DataSet& ds) {
  // A half-filled row stops here without a message and stays in the grid for completion.
  if (Vazio(ds.FieldByName("ID_SECAO_COMERCIAL")) || Vazio(ds.FieldByName("NUMERO_TABELA"))) ui::Abort();
  // The number names a table of the current company only.
  ds.FieldByName("SEQUENCIAL_TABELA_PRECO")
      .SetValue(Sessao().QueryValue("SELECT MAX(SEQUENCIAL_TABELA_PRECO) FROM TALVO_VEN.TABELA_PRECO"
                                    " WHERE NUMERO_TABELA = :N AND CODIGO_EMPRESA = :E",
                                    {{"N", ds.FieldByName("NUMERO_TABELA").Value()}, {"E", db::Value(EmpresaAtual())}}));
}

void TF_Entidade2_Cliente::b_add_secaoClick(ui::Component*) {
  if (!b_add_secao->Enabled()) return;
  // A section row refers to the client's code, so pending client changes are saved first; if that
  // fails, nothing is added. EditaCliente then puts the client back in edit state, as the user had
  // it.
  if (ClienteEditando()) {
    if (!GravaAntesDoFilho()) return;
    EditaCliente();
  }
  Q_Secao.Append();
  // Typing starts at the section code, the first column.
  DBGrid17->SetFocusedColumnIndex(0);
}

void TF_Entidade2_Cliente::b_del_secaoClick(ui::Component*) {
  if (!b_del_secao->Enabled()) return;
  if (ui::MessageDlg("Deseja excluir o registro ?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  if (Q_Secao.IsEmpty()) return;
  // A row still being inserted never reached the database, so cancelling it is all that is needed.
  if (Q_Secao.State() == db::DataSetState::Insert) {
    Q_Secao.Cancel();
    return;
  }
  // Pending changes are dropped first, so the deletion starts from the row as it was last posted.
  if (Q_Secao.State() == db::DataSetState::Edit) Q_Secao.Cancel();
  Q_Secao.Delete();
  // Delete only marks the row in the update cache; this call follows at once, as it does after a
  // post.
  GravaJa(Q_Secao);
}

namespace {
// Fills the description for the code in the row. With MAX a missing code yields null, so an
// unknown section clears the text instead of keeping the old one.
void DescricaoSecao(db::DataSet& ds) {
  ds.FieldByName("DESCRICAO_SECAO")
      .SetValue(Sessao().QueryValue("SELECT MAX(DESCRICAO) FROM TALVO_VEN.SECAO_COMERCIAL WHERE ID_SECAO_COMERCIAL = :S",
                                    {{"S", ds.FieldByName("ID_SECAO_COMERCIAL").Value()}}));
}
// Price table numbers are looked up within the current company, the same filter Q_SecaoBeforePost
// uses, so the text shown belongs to the table that gets stored.
void DescricaoTabela(db::DataSet& ds) {
  ds.FieldByName("DESCRICAO_TABELA")
      .SetValue(Sessao().QueryValue("SELECT MAX(DESCRICAO) FROM TALVO_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :N"
                                    " AND CODIGO_EMPRESA = :E",
                                    {{"N", ds.FieldByName("NUMERO_TABELA").Value()}, {"E", db::Value(EmpresaAtual())}}));
}
}  // namespace

void TF_Entidade2_Cliente::DBGrid17KeyDown(ui::GridColumn* coluna, int& key) {
  if (key != Qt::Key_F3 || !coluna) return;
  // F3 is consumed in every column, though only the section and table number columns open a
  // search.
  key = 0;
  // One flag picks the search text here and the fields to fill below; the field names are the ones
  // given to the grid's columns.
  const bool secao = coluna->FieldName() == "ID_SECAO_COMERCIAL";
  if (!secao && coluna->FieldName() != "NUMERO_TABELA") return;
  const db::Value v =
      PesquisaGlobal5(GetApplication())
          .Open(secao ? "SELECT /*PRG#4358*/ DESCRICAO \"Descrição\", ID_SECAO_COMERCIAL \"Código\""
                        " FROM TALVO_VEN.SECAO_COMERCIAL"
                      : "SELECT /*PRG#4358*/ DESCRICAO \"Descrição\", NUMERO_TABELA \"Número\" FROM TALVO_VEN.TABELA_PRECO",
                2, 1, 1, pgWordSearch, "");
  if (v.IsNull()) return;
  // A row being inserted keeps its state; only a row at rest has to be put in edit before the
  // field is set.
  if (Q_Secao.State() == db::DataSetState::Browse) Q_Secao.Edit();
  if (secao) {
    Q_Secao.FieldByName("ID_SECAO_COMERCIAL").SetValue(v);
    // The description is refreshed here because a value set from code does not pass through the
    // column exit.
    DescricaoSecao(Q_Secao);
  } else {
    Q_Secao.FieldByName("NUMERO_TABELA").SetValue(v);
    DescricaoTabela(Q_Secao);
  }
}

// Makes the grid work like a typing sheet. Leaving a code column looks up its description, and
// leaving the last column goes back to the first and either posts the row or appends a new one.
void TF_Entidade2_Cliente::DBGrid17ColExit(ui::GridColumn* coluna) {
  if (!coluna) return;
  // The state is taken once, before the focus moves, so the decisions below rest on how the row
  // was when the column was left.
  const auto estado = Q_Secao.State();
  const bool editando = estado == db::DataSetState::Insert || estado == db::DataSetState::Edit;
  if (editando && coluna->FieldName() == "ID_SECAO_COMERCIAL") DescricaoSecao(Q_Secao);
  if (editando && coluna->FieldName() == "NUMERO_TABELA") DescricaoTabela(Q_Secao);
  // With four columns, only leaving index 3, the table description, goes further; the other three
  // stop here.
  if (coluna != DBGrid17->Columns().back()) return;
  DBGrid17->SetFocusedColumnIndex(0);
  // From a row at rest a new one is started. A typed row is posted only when both codes are
  // filled; otherwise it stays in editing with the focus back on the section.
  if (estado == db::DataSetState::Browse) {
    Q_Secao.Append();
  } else if (!Vazio(Q_Secao.FieldByName("ID_SECAO_COMERCIAL")) && !Vazio(Q_Secao.FieldByName("NUMERO_TABELA"))) {
    Q_Secao.Post();
  }
}

// --- certificates ----------------------------------------------------------------------------------

void TF_Entidade2_Cliente::qryCNDAfterInsert(db::DataSet& ds) {
  ds.FieldByName("ID_CLIENTE_CND").SetAsFloat(ProximaSequencia("TALVO_FIN.SQ_CLIENTE_CND"));
  ds.FieldByName("CODIGO_CLIENTE").SetValue(C("CODIGO_CLIENTE").Value());
  // The floor drops the time of day: with a server time of 45000.6 the date becomes 45000 + 30 =
  // 45030, midnight thirty days ahead. It is a starting value set at insertion.
  ds.FieldByName("DATA_VALIDADE").SetAsDateTime(std::floor(DataHoraServidor()) + 30);
}

void TF_Entidade2_Cliente::qryCNDBeforePost(db::DataSet& ds) { registro::ValidaCND(ds, F_CND); }

void TF_Entidade2_Cliente::btnIncluirCNDClick(ui::Component* sender) {
  // The cast gives null when the sender is not a speed button, and the enabled check is then
  // skipped.
  auto* botao = dynamic_cast<ui::SpeedButton*>(sender);
  if (botao && !botao->Enabled()) return;
  // The client is saved before any of the three actions, because a certificate row carries its
  // code; a failed save ends the click.
  if (!GravaAntesDoFilho()) return;
  // The dialog is created and bound once, then serves inclusion, change and deletion alike.
  if (!F_CND) {
    F_CND = ui::Form::Create<TF_Entidade2_Cliente_CND>(this);
    F_CND->Liga(qryCND);
  }
  try {
    // The sender decides the action: change and deletion do nothing on an empty list, and any
    // other sender adds a certificate.
    if (sender == btnAlterarCND) {
      if (!qryCND.IsEmpty()) F_CND->AlteraRegistro(qryCND);
    } else if (sender == btnExcluiCND) {
      if (!qryCND.IsEmpty()) F_CND->ExcluiRegistro(qryCND, true, 0);
    } else {
      F_CND->NovoRegistro(qryCND);
    }
  } catch (const std::exception&) {
    // The dialog has shown its failure.
  }
}
