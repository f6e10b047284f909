// The scope lists of the agent screen's "Preferências": the order categories, product lines, price
// tables, payment conditions, sales regions, collection species and sales quotas the agent may use,
// added one by one (through a dialog or a lookup) or all at once, modified and removed, and the
// numbering of the agent's orders. "Adicionar Todas" takes only what the single lookups offer
// (active categories, tables not cancelled). Rows are written at once into the session's
// transaction; the category dialog's save and delete commit it.
#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Checks.h"
#include "platform/ui/Application.h"
#include "platform/ui/Events.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Messages.h"
#include "registry/roles/U_Entidade2_Representante.h"
#include "registry/roles/U_Entidade2_RepresentanteCateg.h"
#include "registry/roles/U_Entidade2_Representante_Detalhe_Especie_Cobranca.h"
#include "registry/roles/U_Entidade2_Representante_Detalhe_Linha.h"
#include "registry/roles/U_Entidade2_Representante_Detalhe_Regiao.h"

namespace {

const char* const kPRG = "/* PRG #4379 */";

// Several grids here show a DESCRICAO field under the same owner; prefixing the grid's name gives
// "grdCategoriaDESCRICAO" and "grdTabelaDESCRICAO", so the columns stay distinct.
void Coluna(ui::Component* dono, ui::GridView* g, const char* campo, const char* titulo, int largura) {
  auto* c = new ui::GridColumn(dono, g->Name() + campo, g, campo);
  c->SetCaption(titulo);
  c->SetWidth(largura);
}

// The master rows not yet linked to the agent that a list offers (the agent bound as :AGENTE).
const char* const kCategoriasLivres =
    " FROM TALVO_VEN.CATEGORIA_PEDIDO CP WHERE CP.ATIVA = 1 AND NOT EXISTS (SELECT 1"
    " FROM TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR WHERE CR.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO"
    " AND CR.CODIGO_REPRESENTANTE = :AGENTE)";
// Starts with a space and at FROM, so that a select list can stand before it, whether for the
// lookup or for an INSERT ... SELECT. Callers must use the alias T. NVL makes a table with no
// cancel mark count as not cancelled; without it the comparison with null would drop the table.
const char* const kTabelasLivres =
    " FROM TALVO_VEN.TABELA_PRECO T WHERE NVL(T.CANCELADO, 0) <> 1 AND NOT EXISTS (SELECT 1"
    " FROM TALVO_VEN.TABELA_PRECO_REPRESENTANTE TR WHERE TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
    " AND TR.CODIGO_REPRESENTANTE = :AGENTE)";

// Carries no condition on the line itself, so each line without a link to the agent qualifies. The
// select list before it must use the alias L.
const char* const kLinhasLivres =
    " FROM TALVO_VEN.LINHA L WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.LINHA_REPRESENTANTE LR"
    " WHERE LR.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA AND LR.CODIGO_REPRESENTANTE = :AGENTE)";
// The NOT EXISTS is what keeps the mass insert from linking a species twice: a second run finds
// nothing left to add.
const char* const kEspeciesLivres =
    " FROM TALVO_FIN.ESPECIE_COBRANCA C WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.ESPECIE_COBRANCA_REPRES CR"
    " WHERE CR.ID_ESPECIE_COBRANCA = C.ID_ESPECIE_COBRANCA AND CR.CODIGO_REPRESENTANTE = :AGENTE)";
// Shared by the quota lookup and the mass insert, so both offer the same rows; each puts its own
// select list, with the alias C, in front.
const char* const kCotasLivres =
    " FROM TALVO_VEN.COTA_VENDA C WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.COTA_VENDA_REPRESENTANTE CR"
    " WHERE CR.ID_COTA_VENDA = C.ID_COTA_VENDA AND CR.CODIGO_REPRESENTANTE = :AGENTE)";

// Conditions not yet linked to the agent (the agent bound as :AGENTE).
const char* const kCondicoesLivres =
    " FROM TALVO_VEN.CONDICAO_PAGAMENTO C WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.CONDICAO_PAGAMENTO_REPRES CR"
    " WHERE CR.SEQUENCIAL_CONDICAO_PAGAMENTO = C.SEQUENCIAL_CONDICAO_PAGAMENTO AND CR.CODIGO_REPRESENTANTE = :AGENTE)";

}  // namespace

// Sets up the scope lists from query to button: statements and events first, then the page with
// its grid, then the click handlers. It reads no data; AbreEscopo, AbreRegioes and AbreCotas do
// that later and rely on the parameter names set here. A page has to be built before its button
// handlers are attached, because pagina creates the buttons.
void TF_Entidade2_Representante::CriaEscopo() {
  // Posted rows stay in the cache until ApplyUpdates runs the matching statement of the update
  // object. The list joins two tables, and these statements confine the writing to the link table.
  Q_Categoria_Pedido.SetCachedUpdates(true);
  Q_Categoria_Pedido.SetUpdateObject(&Upd_Categoria_Pedido);
  // DEFAULT is a reserved word in Oracle, so the column is quoted wherever it is named. DECODE
  // gives 'Sim' for 1 and a blank for other values; DESCRICAO_DEFAULT is there for the grid and is
  // not stored.
  Q_Categoria_Pedido.SQL().SetText(std::string("SELECT ") + kPRG +
                                   " CR.ID_CATEGORIA_PEDIDO_REPRESENT, CR.CODIGO_REPRESENTANTE, CR.SEQUENCIAL_CATEGORIA_PEDIDO,"
                                   " CR.\"DEFAULT\", DECODE(CR.\"DEFAULT\", 1, 'Sim', '') DESCRICAO_DEFAULT, C.DESCRICAO"
                                   " FROM TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR JOIN TALVO_VEN.CATEGORIA_PEDIDO C"
                                   " ON C.SEQUENCIAL_CATEGORIA_PEDIDO = CR.SEQUENCIAL_CATEGORIA_PEDIDO"
                                   " WHERE CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE ORDER BY C.DESCRICAO");
  // Removes the link by its own id; the category itself is not touched.
  Upd_Categoria_Pedido.DeleteSQL.SetText(std::string("DELETE ") + kPRG +
                                         " FROM TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE"
                                         " WHERE ID_CATEGORIA_PEDIDO_REPRESENT = :OLD_ID_CATEGORIA_PEDIDO_REPRESENT");
  Q_Tabela_Preco.SetCachedUpdates(true);
  Q_Tabela_Preco.SetUpdateObject(&Upd_Tabela_Preco);
  Q_Tabela_Preco.SQL().SetText(std::string("SELECT ") + kPRG +
                               " T.NUMERO_TABELA, T.DESCRICAO, T.TIPO_PRECO, T.SEQUENCIAL_TABELA_PRECO,"
                               " TR.ID_TABELA_PRECO_REPRESENTANTE, TR.CODIGO_REPRESENTANTE"
                               " FROM TALVO_VEN.TABELA_PRECO_REPRESENTANTE TR JOIN TALVO_VEN.TABELA_PRECO T"
                               " ON T.SEQUENCIAL_TABELA_PRECO = TR.SEQUENCIAL_TABELA_PRECO"
                               " WHERE TR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE ORDER BY T.NUMERO_TABELA");
  // The delete is the one statement this list needs: new links are inserted directly by
  // AdicionaTabelaClick and TodasTabelasClick, and there is no button to modify one.
  Upd_Tabela_Preco.DeleteSQL.SetText(std::string("DELETE ") + kPRG +
                                     " FROM TALVO_VEN.TABELA_PRECO_REPRESENTANTE"
                                     " WHERE ID_TABELA_PRECO_REPRESENTANTE = :OLD_ID_TABELA_PRECO_REPRESENTANTE");

  // Categories: the dialog writes the link's own columns; a new or changed category must be active.
  Upd_Categoria_Pedido.InsertSQL.SetText(std::string("INSERT ") + kPRG +
                                         " INTO TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (ID_CATEGORIA_PEDIDO_REPRESENT,"
                                         " CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\") VALUES"
                                         " (:ID_CATEGORIA_PEDIDO_REPRESENT, :CODIGO_REPRESENTANTE, :SEQUENCIAL_CATEGORIA_PEDIDO,"
                                         " :DEFAULT)");
  // The agent's code is not among the columns set, so a changed link stays with its agent.
  Upd_Categoria_Pedido.ModifySQL.SetText(std::string("UPDATE ") + kPRG +
                                         " TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE SET SEQUENCIAL_CATEGORIA_PEDIDO ="
                                         " :SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\" = :DEFAULT"
                                         " WHERE ID_CATEGORIA_PEDIDO_REPRESENT = :OLD_ID_CATEGORIA_PEDIDO_REPRESENT");
  // Fills in what the dialog's user does not enter: the key from the sequence and the agent. The
  // default mark starts at 0, so a new category does not become the default unless that is chosen.
  Q_Categoria_Pedido.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_CATEGORIA_PEDIDO_REPRESENT")
        .SetValue(db::Value(static_cast<int64_t>(ProximaSequencia("TALVO_VEN.SQ_CATEGORIA_PEDIDO_REPRESENT"))));
    ds.FieldByName("CODIGO_REPRESENTANTE").SetValue(CodigoAgente());
    ds.FieldByName("DEFAULT").SetValue(db::Value(int64_t{0}));
  };
  Q_Categoria_Pedido.BeforePost = [this](db::DataSet& ds) {
    db::Field& categoria = ds.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO");
    // The category is tested when the link is new or points to another category than before. A
    // link whose category has since become inactive can therefore still have its default mark
    // changed.
    if (ds.State() == db::DataSetState::Insert || categoria.Value().AsString() != categoria.OldValue().AsString()) {
      // A missing code is passed on as 0, so an empty entry goes through the same test as a typed
      // one.
      if (!CategoriaPedidoAtiva(categoria.IsNull() ? 0.0 : categoria.AsFloat())) {
        // Puts the cursor on the code in the dialog, where there is one that can take the focus;
        // Abort then stops the Post, and the row stays open for correction.
        if (F_Categoria && F_Categoria->dbSequencialCateg->CanFocus()) F_Categoria->dbSequencialCateg->SetFocus();
        ui::Abort();
      }
    }
    // Repeats the DECODE of the select, so the grid shows the new mark without the list being read
    // again.
    ds.FieldByName("DESCRICAO_DEFAULT").SetValue(ds.FieldByName("DEFAULT").AsInteger() == 1 ? db::Value("Sim") : db::Value(""));
  };

  // Lines, with the agent's current budget of each.
  Q_Linha.SetCachedUpdates(true);
  Q_Linha.SetUpdateObject(&Upd_Linha);
  // A line may have several budget rows or none. MAX with the grouping makes one row per link of
  // them: 100 and 250 show as 250, and none shows as 0 thanks to the outer join and NVL. A column
  // added to the select list without an aggregate must be added to GROUP BY too. PRINCIPAL is read
  // with null as 0, the counterpart of what BeforePost stores.
  Q_Linha.SQL().SetText(std::string("SELECT ") + kPRG +
                        " NVL(MAX(VL.VALOR), 0) VALOR, LR.SEQUENCIAL_LINHA_REPRESENTANTE, LR.CODIGO_REPRESENTANTE,"
                        " LR.SEQUENCIAL_LINHA, LR.DESCONTO, LR.ACRESCIMO,"
                        " DECODE(LR.PRINCIPAL, 1, 'Sim', 'Não') AGENTE_PRINCIPAL, NVL(LR.PRINCIPAL, 0) PRINCIPAL,"
                        " L.CODIGO_LINHA, L.SIGLA, L.DESCRICAO DESCRICAO_LINHA"
                        " FROM TALVO_VEN.LINHA_REPRESENTANTE LR JOIN TALVO_VEN.LINHA L ON L.SEQUENCIAL_LINHA = LR.SEQUENCIAL_LINHA"
                        " LEFT JOIN TALVO_VEN.VERBA_LINHA VL ON VL.CODIGO_REPRESENTANTE = LR.CODIGO_REPRESENTANTE"
                        " AND VL.SEQUENCIAL_LINHA = LR.SEQUENCIAL_LINHA"
                        " WHERE LR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"
                        " GROUP BY LR.SEQUENCIAL_LINHA_REPRESENTANTE, LR.CODIGO_REPRESENTANTE, LR.SEQUENCIAL_LINHA, LR.DESCONTO,"
                        " LR.ACRESCIMO, LR.PRINCIPAL, L.CODIGO_LINHA, L.SIGLA, L.DESCRICAO ORDER BY L.DESCRICAO");
  Upd_Linha.InsertSQL.SetText(std::string("INSERT ") + kPRG +
                              " INTO TALVO_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA_REPRESENTANTE, CODIGO_REPRESENTANTE,"
                              " SEQUENCIAL_LINHA, DESCONTO, ACRESCIMO, PRINCIPAL) VALUES (:SEQUENCIAL_LINHA_REPRESENTANTE,"
                              " :CODIGO_REPRESENTANTE, :SEQUENCIAL_LINHA, :DESCONTO, :ACRESCIMO, :PRINCIPAL)");
  // The budget VALOR is missing here because it comes from another table and is just shown beside
  // the link.
  Upd_Linha.ModifySQL.SetText(std::string("UPDATE ") + kPRG +
                              " TALVO_VEN.LINHA_REPRESENTANTE SET SEQUENCIAL_LINHA = :SEQUENCIAL_LINHA, DESCONTO = :DESCONTO,"
                              " ACRESCIMO = :ACRESCIMO, PRINCIPAL = :PRINCIPAL"
                              " WHERE SEQUENCIAL_LINHA_REPRESENTANTE = :OLD_SEQUENCIAL_LINHA_REPRESENTANTE");
  Upd_Linha.DeleteSQL.SetText(std::string("DELETE ") + kPRG +
                              " FROM TALVO_VEN.LINHA_REPRESENTANTE WHERE SEQUENCIAL_LINHA_REPRESENTANTE = :OLD_SEQUENCIAL_LINHA_REPRESENTANTE");
  Q_Linha.AfterOpen = [](db::DataSet& ds) {
    // The part before the semicolon is for positive amounts and the one after it for negative
    // ones: thousands are separated and two decimals are shown, so 1234.5 appears with its last
    // decimal filled up to 50.
    for (const char* c : {"VALOR", "DESCONTO", "ACRESCIMO"}) ds.FieldByName(c).DisplayFormat = ",0.00;-,0.00";
  };
  // Discount, surcharge and the principal mark begin at 0 rather than empty. BeforePost later
  // turns that 0 of PRINCIPAL into null.
  Q_Linha.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("SEQUENCIAL_LINHA_REPRESENTANTE")
        .SetValue(db::Value(static_cast<int64_t>(ProximaSequencia("TALVO_VEN.SQ_LINHA_REPRESENTANTE"))));
    ds.FieldByName("CODIGO_REPRESENTANTE").SetValue(CodigoAgente());
    for (const char* c : {"PRINCIPAL", "DESCONTO", "ACRESCIMO"}) ds.FieldByName(c).SetValue(db::Value(int64_t{0}));
  };
  Q_Linha.BeforePost = [this](db::DataSet& ds) {
    // The mark is stored as 1 or as null, nothing else: a 0 set by AfterInsert or left by an
    // unticked box goes out as null, and the select reads it back as 0 and 'Não'.
    if (ds.FieldByName("PRINCIPAL").AsInteger() != 1) ds.FieldByName("PRINCIPAL").SetValue(db::Value());
    db::Field& linha = ds.FieldByName("SEQUENCIAL_LINHA");
    if (ds.State() != db::DataSetState::Insert && linha.Value().AsString() == linha.OldValue().AsString()) return;
    // A missing line is refused without asking the database. Otherwise the stored links of this
    // agent to the line are counted; the row being posted is not among them, because it is new or
    // still stored under its former line.
    if (linha.IsNull() ||
        DataModule_Library->Database1.Session()
                .QueryValue(std::string("SELECT ") + kPRG +
                                " COUNT(*) FROM TALVO_VEN.LINHA_REPRESENTANTE WHERE SEQUENCIAL_LINHA = :L"
                                " AND CODIGO_REPRESENTANTE = :C",
                            {{"L", linha.Value()}, {"C", CodigoAgente()}})
                .AsInteger() > 0) {
      // Both refusals share this place, so the text is chosen by the same null test as above.
      ui::MessageDlg(linha.IsNull() ? "Linha não cadastrada ou já vinculada ao agente!" : "Linha já cadastrada!",
                     ui::mtInformation, ui::mbOK);
      ui::Abort();
    }
  };

  // Collection species, keyed by their link's own id.
  Q_Especie_Pagamento.SetCachedUpdates(true);
  Q_Especie_Pagamento.SetUpdateObject(&Upd_Especie_Pagamento);
  // A type other than the three named is shown as 'A VISTA', which also covers a species without a
  // type. The decoded text takes the name TIPO, so the grid shows the words and not the code.
  Q_Especie_Pagamento.SQL().SetText(std::string("SELECT ") + kPRG +
                                    " CR.ID_ESPECIE_COBRANCA_REPRES, CR.CODIGO_REPRESENTANTE, CR.ID_ESPECIE_COBRANCA,"
                                    " CR.PEDIDO_MINIMO, C.DESCRICAO,"
                                    " DECODE(C.TIPO, 'CO', 'COBRANÇA', 'CA', 'CARTEIRA', 'CH', 'CHEQUE PRÉ', 'A VISTA') TIPO"
                                    " FROM TALVO_FIN.ESPECIE_COBRANCA_REPRES CR JOIN TALVO_FIN.ESPECIE_COBRANCA C"
                                    " ON C.ID_ESPECIE_COBRANCA = CR.ID_ESPECIE_COBRANCA"
                                    " WHERE CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE ORDER BY CR.ID_ESPECIE_COBRANCA");
  Upd_Especie_Pagamento.InsertSQL.SetText(std::string("INSERT ") + kPRG +
                                          " INTO TALVO_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA_REPRES,"
                                          " CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, PEDIDO_MINIMO) VALUES"
                                          " (:ID_ESPECIE_COBRANCA_REPRES, :CODIGO_REPRESENTANTE, :ID_ESPECIE_COBRANCA,"
                                          " :PEDIDO_MINIMO)");
  // Species and minimum order can change; the link's id, by which the row is found, and the agent
  // stay.
  Upd_Especie_Pagamento.ModifySQL.SetText(std::string("UPDATE ") + kPRG +
                                          " TALVO_FIN.ESPECIE_COBRANCA_REPRES SET ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA,"
                                          " PEDIDO_MINIMO = :PEDIDO_MINIMO"
                                          " WHERE ID_ESPECIE_COBRANCA_REPRES = :OLD_ID_ESPECIE_COBRANCA_REPRES");
  Upd_Especie_Pagamento.DeleteSQL.SetText(std::string("DELETE ") + kPRG +
                                          " FROM TALVO_FIN.ESPECIE_COBRANCA_REPRES"
                                          " WHERE ID_ESPECIE_COBRANCA_REPRES = :OLD_ID_ESPECIE_COBRANCA_REPRES");
  Q_Especie_Pagamento.AfterOpen = [](db::DataSet& ds) { ds.FieldByName("PEDIDO_MINIMO").DisplayFormat = ",0.00;-,0.00"; };
  // The minimum order is not preset here, so it stays empty until it is entered in the dialog. The
  // mass insert differs and gives it 1.
  Q_Especie_Pagamento.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_ESPECIE_COBRANCA_REPRES")
        .SetValue(db::Value(static_cast<int64_t>(ProximaSequencia("TALVO_FIN.SQ_ESPECIE_COBRANCA_REPRES"))));
    ds.FieldByName("CODIGO_REPRESENTANTE").SetValue(CodigoAgente());
  };
  Q_Especie_Pagamento.BeforePost = [this](db::DataSet& ds) {
    db::Field& especie = ds.FieldByName("ID_ESPECIE_COBRANCA");
    // An unchanged species needs neither check; the second one would find the row's own stored
    // link and refuse a mere change of the minimum order.
    if (ds.State() != db::DataSetState::Insert && especie.Value().AsString() == especie.OldValue().AsString()) return;
    db::Connection& s = DataModule_Library->Database1.Session();
    // A typed code of no species would be stored as it stands.
    if (especie.IsNull() || s.QueryValue(std::string("SELECT ") + kPRG +
                                             " COUNT(*) FROM TALVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :E",
                                         {{"E", especie.Value()}})
                                    .AsInteger() == 0) {
      ui::MessageDlg("Espécie Cobrança não Cadastrada !", ui::mtError, ui::mbOK);
      ui::Abort();
    }
    // Comes after the test that the species exists, so an unknown code gets that message. One
    // stored link of the agent to this species is enough to refuse the row.
    if (s
            .QueryValue(std::string("SELECT ") + kPRG +
                            " COUNT(*) FROM TALVO_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = :E"
                            " AND CODIGO_REPRESENTANTE = :C",
                        {{"E", especie.Value()}, {"C", CodigoAgente()}})
            .AsInteger() > 0) {
      // The Abort after the message ends the Post, so the row does not reach the cache and is not
      // written.
      ui::MessageDlg("Espécie pagamento já cadastrada!", ui::mtInformation, ui::mbOK);
      ui::Abort();
    }
  };

  // Quotas: the link holds the quota only.
  Q_Cota.SetCachedUpdates(true);
  Q_Cota.SetUpdateObject(&Upd_Cota);
  // The two DECODEs have a catch-all: a kind other than 'QT' is shown as sold value, and
  // VOLUME_GERAL gives 'Não' for 0 alone, so an empty one reads 'Sim'.
  Q_Cota.SQL().SetText(std::string("SELECT ") + kPRG +
                       " CR.ID_COTA_VENDA_REPRESENTANTE, CR.CODIGO_REPRESENTANTE, CR.ID_COTA_VENDA, C.CODIGO_COTA, C.ESPECIE,"
                       " C.DESCRICAO, DECODE(C.ESPECIE, 'QT', 'Quantidade Vendida', 'Valor Vendido') DESCRICAO_ESPECIE,"
                       " DECODE(C.VOLUME_GERAL, 0, 'Não', 'Sim') DESCRICAO_VOLUME_GERAL"
                       " FROM TALVO_VEN.COTA_VENDA_REPRESENTANTE CR JOIN TALVO_VEN.COTA_VENDA C ON C.ID_COTA_VENDA = CR.ID_COTA_VENDA"
                       " WHERE CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE ORDER BY C.CODIGO_COTA");
  Upd_Cota.InsertSQL.SetText(std::string("INSERT ") + kPRG +
                             " INTO TALVO_VEN.COTA_VENDA_REPRESENTANTE (ID_COTA_VENDA_REPRESENTANTE, CODIGO_REPRESENTANTE,"
                             " ID_COTA_VENDA) VALUES (:ID_COTA_VENDA_REPRESENTANTE, :CODIGO_REPRESENTANTE, :ID_COTA_VENDA)");
  Upd_Cota.ModifySQL.SetText(std::string("UPDATE ") + kPRG +
                             " TALVO_VEN.COTA_VENDA_REPRESENTANTE SET ID_COTA_VENDA = :ID_COTA_VENDA"
                             " WHERE ID_COTA_VENDA_REPRESENTANTE = :OLD_ID_COTA_VENDA_REPRESENTANTE");
  Upd_Cota.DeleteSQL.SetText(std::string("DELETE ") + kPRG +
                             " FROM TALVO_VEN.COTA_VENDA_REPRESENTANTE"
                             " WHERE ID_COTA_VENDA_REPRESENTANTE = :OLD_ID_COTA_VENDA_REPRESENTANTE");
  // Leaves just the quota to be set by AdicionaCotaClick, which inserts the row and fills in
  // ID_COTA_VENDA.
  Q_Cota.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_COTA_VENDA_REPRESENTANTE")
        .SetValue(db::Value(static_cast<int64_t>(ProximaSequencia("TALVO_VEN.SQ_COTA_VENDA_REPRESENTANTE"))));
    ds.FieldByName("CODIGO_REPRESENTANTE").SetValue(CodigoAgente());
  };

  // Order numbering: one row at most, written at once when posted.
  Q_Numeracao_Pedidos.SetCachedUpdates(true);
  Q_Numeracao_Pedidos.SetUpdateObject(&Upd_Numeracao_Pedidos);
  // Selects by agent without limiting the number of rows; it is AdicionaNumeracaoClick that
  // refuses to begin a second one.
  Q_Numeracao_Pedidos.SQL().SetText(std::string("SELECT ") + kPRG +
                                    " ID_PEDIDO_CONTROLE_NUMERO, CODIGO_REPRESENTANTE, SEQUENCIAL_GRUPO, VALOR_LIMITE, ULTIMO_PEDIDO"
                                    " FROM TALVO_VEN.PEDIDO_CONTROLE_NUMERO WHERE CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE");
  Upd_Numeracao_Pedidos.InsertSQL.SetText(std::string("INSERT ") + kPRG +
                                          " INTO TALVO_VEN.PEDIDO_CONTROLE_NUMERO (ID_PEDIDO_CONTROLE_NUMERO, CODIGO_REPRESENTANTE,"
                                          " SEQUENCIAL_GRUPO, VALOR_LIMITE, ULTIMO_PEDIDO) VALUES (:ID_PEDIDO_CONTROLE_NUMERO,"
                                          " :CODIGO_REPRESENTANTE, :SEQUENCIAL_GRUPO, :VALOR_LIMITE, :ULTIMO_PEDIDO)");
  Upd_Numeracao_Pedidos.ModifySQL.SetText(std::string("UPDATE ") + kPRG +
                                          " TALVO_VEN.PEDIDO_CONTROLE_NUMERO SET SEQUENCIAL_GRUPO = :SEQUENCIAL_GRUPO,"
                                          " VALOR_LIMITE = :VALOR_LIMITE, ULTIMO_PEDIDO = :ULTIMO_PEDIDO"
                                          " WHERE ID_PEDIDO_CONTROLE_NUMERO = :OLD_ID_PEDIDO_CONTROLE_NUMERO");
  Upd_Numeracao_Pedidos.DeleteSQL.SetText(std::string("DELETE ") + kPRG +
                                          " FROM TALVO_VEN.PEDIDO_CONTROLE_NUMERO"
                                          " WHERE ID_PEDIDO_CONTROLE_NUMERO = :OLD_ID_PEDIDO_CONTROLE_NUMERO");
  Q_Numeracao_Pedidos.AfterOpen = [](db::DataSet& ds) { ds.FieldByName("VALOR_LIMITE").DisplayFormat = ",0.00;-,0.00"; };
  // The three edits cover the lot, the limit and the last order; key and agent have no control on
  // the screen and are set here.
  Q_Numeracao_Pedidos.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_PEDIDO_CONTROLE_NUMERO")
        .SetValue(db::Value(static_cast<int64_t>(ProximaSequencia("TALVO_VEN.SQ_PEDIDO_CONTROLE_NUMERO"))));
    ds.FieldByName("CODIGO_REPRESENTANTE").SetValue(CodigoAgente());
  };
  // Sends the row to the table as soon as it is posted, as there is no dialog or save button for
  // it. Apply comes before Commit, because the latter clears the cache that Apply reads.
  Q_Numeracao_Pedidos.AfterPost = [this](db::DataSet&) {
    Q_Numeracao_Pedidos.ApplyUpdates();
    Q_Numeracao_Pedidos.CommitUpdates();
    // The agent now has its one row, so adding is blocked until ExcluiNumeracaoClick enables it
    // again.
    b_AdicionaNumeracao->SetEnabled(false);
  };
  gbNumeracao = new ui::GroupBox(this, "gbNumeracao", Preferencias);
  gbNumeracao->SetCaption("Numeração dos Pedidos");
  gbNumeracao->SetBounds(592, 118, 206, 112);
  {
    int y = 16;
    // Makes one label and edit per call and moves y down by 24 for the next: the edits stand at
    // 16, 40 and 64. The last one ends at 85, just above the buttons at 87, so a fourth field
    // would need the buttons moved and a taller box.
    auto campo = [&](const char* nome, const char* texto, const char* coluna) {
      new ui::Label(this, std::string("lb") + nome, gbNumeracao, texto, {8, y + 3, 90, 14});
      auto* e = new ui::DBEdit(this, std::string("dbe") + nome, gbNumeracao);
      e->SetBounds(100, y, 98, 21);
      e->SetField(ui::BindField(&DS_Numeracao_Pedidos, coluna));
      // Leaving one of the three edits posts the row if it was begun or changed. A new row is thus
      // written after its first field, with the others as they are at that moment, and later
      // changes go out as updates.
      e->OnExit = [this](ui::Component*) { GravaNumeracao(); };
      y += 24;
      return e;
    };
    dbeLote = campo("Lote", "Lote", "SEQUENCIAL_GRUPO");
    dbeValorLimite = campo("ValorLimite", "Limite", "VALOR_LIMITE");
    dbeUltimoPedido = campo("UltimoPedido", "Último Pedido", "ULTIMO_PEDIDO");
    b_AdicionaNumeracao = new ui::SpeedButton(this, "b_AdicionaNumeracao", gbNumeracao);
    b_AdicionaNumeracao->SetCaption("Adiciona");
    b_AdicionaNumeracao->SetBounds(8, 87, 92, 21);
    b_ExcluiNumeracao = new ui::SpeedButton(this, "b_ExcluiNumeracao", gbNumeracao);
    b_ExcluiNumeracao->SetCaption("Exclui");
    b_ExcluiNumeracao->SetBounds(106, 87, 92, 21);
  }
  b_AdicionaNumeracao->OnClick = ui::Handler(this, &TF_Entidade2_Representante::AdicionaNumeracaoClick);
  b_ExcluiNumeracao->OnClick = ui::Handler(this, &TF_Entidade2_Representante::ExcluiNumeracaoClick);

  PageControl2 = new ui::PageControl(this, "PageControl2", Preferencias);
  PageControl2->SetBounds(8, 240, 790, 290);
  // Builds one page: a bar of buttons on the right and a read-only grid in the rest. The grid and
  // buttons are handed back through the reference parameters, so the members given by the caller
  // are set here. modifica is a plain pointer because it may be null, for a list whose links are
  // added and removed but not changed.
  auto pagina = [this](const char* nome, const char* titulo, ui::GridTableView*& grade, db::DataSource* ds,
                       ui::SpeedButton*& adiciona, ui::SpeedButton** modifica, ui::SpeedButton*& exclui,
                       ui::SpeedButton*& todas) {
    auto* t = new ui::TabSheet(this, nome, PageControl2);
    t->SetCaption(titulo);
    auto* barra = new ui::Panel(this, std::string("pnl") + nome, t);
    barra->SetAlign(ui::Align::Right);
    barra->SetWidth(130);
    int y = 8;
    // Stacks the buttons in the order of the calls, 28 apart. With Modifica they stand at 8, 36,
    // 64 and 92; without it Exclui moves up to 36 and "Adicionar Todas" to 64.
    auto botao = [&](const std::string& n, const char* texto) {
      auto* b = new ui::SpeedButton(this, n, barra);
      b->SetCaption(texto);
      b->SetBounds(8, y, 114, 24);
      y += 28;
      return b;
    };
    // The control names are put together from the page's name, as in "b_AdicionaLinha" or
    // "grdLinha", so each page needs a name of its own.
    adiciona = botao(std::string("b_Adiciona") + nome, "Adiciona");
    if (modifica) *modifica = botao(std::string("b_Modifica") + nome, "Modifica");
    exclui = botao(std::string("b_Exclui") + nome, "Exclui");
    todas = botao(std::string("b_Todas") + nome, "Adicionar Todas");
    grade = new ui::GridTableView(this, std::string("grd") + nome, t);
    grade->SetAlign(ui::Align::Client);
    grade->SetReadOnly(true);
    grade->SetDataSource(ds);
    grade->OnTitleClick = [this](ui::GridView* g, ui::GridColumn* coluna) {
      ui::Dispatch(this, [g, coluna] { OrdenaGradeConsulta(*g, *coluna); });
    };
    if (modifica) {
      // The button is copied into a local and captured by value, because the parameter modifica is
      // gone by the time the grid is double-clicked.
      ui::SpeedButton* m = *modifica;
      // Clicking the button rather than calling the handler's work directly keeps its tests for an
      // enabled button and an empty list in force.
      grade->OnDblClick = [m](ui::Component*) { m->Click(); };
    }
    return t;
  };
  pagina("Categoria", "Categoria Pedido", DBGrid6, &DS_Categoria_Pedido, b_AdicionaCategoria, &b_ModificaCategoria,
         b_ExcluiCategoria, b_TodasCategorias);
  Coluna(this, DBGrid6, "SEQUENCIAL_CATEGORIA_PEDIDO", "Código", 70);
  Coluna(this, DBGrid6, "DESCRICAO", "Nome", 300);
  Coluna(this, DBGrid6, "DESCRICAO_DEFAULT", "Padrão", 60);
  pagina("Linha", "Linhas", DBGrid7, &DS_Linha, b_AdicionaLinha, &b_ModificaLinha, b_ExcluiLinha, b_TodasLinhas);
  Coluna(this, DBGrid7, "AGENTE_PRINCIPAL", "Principal", 60);
  Coluna(this, DBGrid7, "CODIGO_LINHA", "Código", 60);
  Coluna(this, DBGrid7, "DESCRICAO_LINHA", "Descrição", 250);
  Coluna(this, DBGrid7, "ACRESCIMO", "Acréscimo", 70);
  Coluna(this, DBGrid7, "DESCONTO", "Desconto", 70);
  Coluna(this, DBGrid7, "VALOR", "Verba Atual", 90);
  pagina("Tabela", "Tabelas de Preço", DBGrid9, &DS_Tabela_Preco, b_AdicionaTabela, nullptr, b_ExcluiTabela, b_TodasTabelas);
  Coluna(this, DBGrid9, "NUMERO_TABELA", "Número", 70);
  Coluna(this, DBGrid9, "DESCRICAO", "Descrição", 300);
  Coluna(this, DBGrid9, "TIPO_PRECO", "Preço", 60);
  // Conditions, with their instalments (one without any counts 1).
  Q_Condicao_Pagamento.SetCachedUpdates(true);
  Q_Condicao_Pagamento.SetUpdateObject(&Upd_Condicao_Pagamento);
  // The outer join keeps a condition without instalments in the list. The link's id is part of the
  // grouping, so each link gives one row, whose count is that of the joined instalments: three
  // instalments show 3.
  Q_Condicao_Pagamento.SQL().SetText(
      std::string("SELECT ") + kPRG +
      " COUNT(*) QTD_PARCELAS, CR.ID_CONDICAO_PAGAMENTO_REPRES, C.CODIGO_CONDICAO_PAGAMENTO, C.DESCRICAO,"
      " CR.SEQUENCIAL_CONDICAO_PAGAMENTO, CR.CODIGO_REPRESENTANTE FROM TALVO_VEN.CONDICAO_PAGAMENTO_REPRES CR"
      " JOIN TALVO_VEN.CONDICAO_PAGAMENTO C ON C.SEQUENCIAL_CONDICAO_PAGAMENTO = CR.SEQUENCIAL_CONDICAO_PAGAMENTO"
      " LEFT JOIN TALVO_VEN.PARCELA_CONDICAO P ON P.SEQUENCIAL_CONDICAO_PAGAMENTO = C.SEQUENCIAL_CONDICAO_PAGAMENTO"
      " WHERE CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE GROUP BY CR.ID_CONDICAO_PAGAMENTO_REPRES,"
      " C.CODIGO_CONDICAO_PAGAMENTO, C.DESCRICAO, CR.SEQUENCIAL_CONDICAO_PAGAMENTO, CR.CODIGO_REPRESENTANTE"
      " ORDER BY C.CODIGO_CONDICAO_PAGAMENTO");
  // Only the link is deleted. Insert and update statements are not set, since new links go
  // straight into the table from the two add handlers.
  Upd_Condicao_Pagamento.DeleteSQL.SetText(std::string("DELETE ") + kPRG +
                                           " FROM TALVO_VEN.CONDICAO_PAGAMENTO_REPRES"
                                           " WHERE ID_CONDICAO_PAGAMENTO_REPRES = :OLD_ID_CONDICAO_PAGAMENTO_REPRES");
  pagina("Condicao", "Condições de Pagamento", DBGrid10, &DS_Condicao_Pagamento, b_AdicionaCondicao, nullptr,
         b_ExcluiCondicao, b_TodasCondicoes);
  Coluna(this, DBGrid10, "CODIGO_CONDICAO_PAGAMENTO", "Código", 70);
  Coluna(this, DBGrid10, "DESCRICAO", "Descrição", 300);
  Coluna(this, DBGrid10, "QTD_PARCELAS", "Qtde. Parcelas", 90);
  b_AdicionaCondicao->OnClick = ui::Handler(this, &TF_Entidade2_Representante::AdicionaCondicaoClick);
  b_ExcluiCondicao->OnClick = ui::Handler(this, &TF_Entidade2_Representante::ExcluiCondicaoClick);
  b_TodasCondicoes->OnClick = ui::Handler(this, &TF_Entidade2_Representante::TodasCondicoesClick);

  // Regions: the sectors of the agent's regions beside the regions of the sector shown.
  Q_Regiao_Venda.SetCachedUpdates(true);
  Q_Regiao_Venda.SetUpdateObject(&Upd_Regiao_Venda);
  // Takes two parameters: the agent and the sector on which the left-hand list stands. Both are
  // bound in the AfterScroll of Q_Setor, so this query is not opened through AbreEscopo, which
  // knows the agent alone.
  Q_Regiao_Venda.SQL().SetText(std::string("SELECT ") + kPRG +
                               " V.* FROM TALVO_VEN.V_REGIAO_REPRESENTANTE V WHERE V.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"
                               " AND V.SEQUENCIAL_SETOR_VENDA = :SEQUENCIAL_SETOR_VENDA ORDER BY V.NOME_REGIAO");
  const std::string colunasRegiao = " (SEQUENCIAL_REGIAO_REPRESENTANT, SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE)";
  // Reading and writing both go through the view, while the duplicate checks count in
  // TALVO_FIN.REGIAO_REPRESENTANTE. Sector and names, though present in the row, are not written:
  // a region's sector follows from the region.
  Upd_Regiao_Venda.InsertSQL.SetText(std::string("INSERT ") + kPRG + " INTO TALVO_VEN.V_REGIAO_REPRESENTANTE" +
                                     colunasRegiao +
                                     " VALUES (:SEQUENCIAL_REGIAO_REPRESENTANT, :SEQUENCIAL_REGIAO_VENDA, :CODIGO_REPRESENTANTE)");
  Upd_Regiao_Venda.ModifySQL.SetText(std::string("UPDATE ") + kPRG +
                                     " TALVO_VEN.V_REGIAO_REPRESENTANTE SET SEQUENCIAL_REGIAO_REPRESENTANT ="
                                     " :SEQUENCIAL_REGIAO_REPRESENTANT, SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA,"
                                     " CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"
                                     " WHERE SEQUENCIAL_REGIAO_REPRESENTANT = :OLD_SEQUENCIAL_REGIAO_REPRESENTANT");
  Upd_Regiao_Venda.DeleteSQL.SetText(std::string("DELETE ") + kPRG +
                                     " FROM TALVO_VEN.V_REGIAO_REPRESENTANTE"
                                     " WHERE SEQUENCIAL_REGIAO_REPRESENTANT = :OLD_SEQUENCIAL_REGIAO_REPRESENTANT");
  // The key comes from the sequence that TodasRegioesClick uses too, so links made singly and in
  // mass do not collide.
  Q_Regiao_Venda.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("SEQUENCIAL_REGIAO_REPRESENTANT").SetValue(db::Value(static_cast<int64_t>(ProximaSequencia("TALVO_FIN.SQ_REGIAO_REPRESENTANTE"))));
    ds.FieldByName("CODIGO_REPRESENTANTE").SetValue(CodigoAgente());
  };
  // Holds a row back until its region fits the sector entered and is new to the agent. For
  // example, region 12 of sector 3 entered under sector 5 gives a count of 0 and is refused. Both
  // checks end in Abort, so a refused row is neither cached nor written.
  Q_Regiao_Venda.BeforePost = [this](db::DataSet& ds) {
    db::Connection& s = DataModule_Library->Database1.Session();
    const db::Value regiao = ds.FieldByName("SEQUENCIAL_REGIAO_VENDA").Value();
    // A region of another sector, or none, would be stored but never listed under its sector.
    if (regiao.IsNull() ||
        s.QueryValue("SELECT COUNT(*) FROM TALVO_FIN.REGIAO_VENDA WHERE SEQUENCIAL_REGIAO_VENDA = :R"
                     " AND SEQUENCIAL_SETOR_VENDA = :S",
                     {{"R", regiao}, {"S", ds.FieldByName("SEQUENCIAL_SETOR_VENDA").Value()}})
                .AsInteger() == 0) {
      ui::MessageDlg("Região de venda não cadastrada no setor informado!", ui::mtInformation, ui::mbOK);
      ui::Abort();
    }
    // The row's own id is excluded, so a stored link is not taken for its own duplicate. For a new
    // row the exclusion changes nothing, since its id has just been drawn and is not in the table
    // yet.
    if (s.QueryValue(std::string("SELECT ") + kPRG +
                         " COUNT(*) FROM TALVO_FIN.REGIAO_REPRESENTANTE WHERE SEQUENCIAL_REGIAO_VENDA = :R"
                         " AND CODIGO_REPRESENTANTE = :C AND SEQUENCIAL_REGIAO_REPRESENTANT <> :I",
                     {{"R", regiao}, {"C", CodigoAgente()},
                      {"I", ds.FieldByName("SEQUENCIAL_REGIAO_REPRESENTANT").Value()}})
            .AsInteger() > 0) {
      ui::MessageDlg("Região de venda já cadastrada!", ui::mtInformation, ui::mbOK);
      ui::Abort();
    }
  };
  // Makes the regions follow the sectors: each move in the sector list closes the region list,
  // binds the agent and the current sector and opens it again. AbreRegioes also calls this handler
  // directly.
  Q_Setor.AfterScroll = [this](db::DataSet& ds) {
    Q_Regiao_Venda.Close();
    Q_Regiao_Venda.ParamByName("CODIGO_REPRESENTANTE").SetValue(CodigoAgente());
    Q_Regiao_Venda.ParamByName("SEQUENCIAL_SETOR_VENDA")
        .SetValue(ds.IsEmpty() ? db::Value(int64_t{-1}) : ds.FieldByName("SEQUENCIAL_SETOR_VENDA").Value());
    Q_Regiao_Venda.Open();
  };
  {
    // The page's main grid holds the sectors. A second grid for the regions is added below to the
    // same page, and the page's buttons act on the regions.
    ui::GridTableView* setores = nullptr;
    tsRegioes = pagina("Regiao", "Regiões de Venda", setores, &DS_Setor, b_AdicionaRegiao, nullptr, b_ExcluiRegiao,
                       b_TodasRegioes);
    // Takes away the sorting by title click that pagina attaches; the sectors keep the order in
    // which their query delivers them.
    setores->OnTitleClick = nullptr;
    DBGrid12 = setores;
    // pagina lets its grid fill the page; it is moved to the left with a fixed width so that the
    // region grid can take the rest.
    DBGrid12->SetAlign(ui::Align::Left);
    DBGrid12->SetWidth(280);
    Coluna(this, DBGrid12, "SEQUENCIAL_SETOR_VENDA", "Setor", 60);
    Coluna(this, DBGrid12, "NOME_SETOR", "Descrição", 200);
    DBGrid11 = new ui::GridTableView(this, "grdRegioes", tsRegioes);
    DBGrid11->SetAlign(ui::Align::Client);
    DBGrid11->SetReadOnly(true);
    DBGrid11->SetDataSource(&DS_Regiao_Venda);
    Coluna(this, DBGrid11, "SEQUENCIAL_REGIAO_VENDA", "Região", 60);
    Coluna(this, DBGrid11, "NOME_REGIAO", "Descrição", 250);
  }
  pagina("Especie", "Espécie Pagamento", DBGrid13, &DS_Especie_Pagamento, b_AdicionaEspecie, &b_ModificaEspecie,
         b_ExcluiEspecie, b_TodasEspecies);
  Coluna(this, DBGrid13, "ID_ESPECIE_COBRANCA", "Código", 60);
  Coluna(this, DBGrid13, "DESCRICAO", "Descrição", 250);
  Coluna(this, DBGrid13, "TIPO", "Tipo", 100);
  Coluna(this, DBGrid13, "PEDIDO_MINIMO", "Pedido Mínimo", 100);
  tsCotas = pagina("Cota", "Cotas", DBGrid4, &DS_Cota, b_AdicionaCota, nullptr, b_ExcluiCota, b_TodasCotas);
  Coluna(this, DBGrid4, "CODIGO_COTA", "Código", 70);
  Coluna(this, DBGrid4, "DESCRICAO", "Descrição", 250);
  Coluna(this, DBGrid4, "DESCRICAO_ESPECIE", "Espécie", 130);
  Coluna(this, DBGrid4, "DESCRICAO_VOLUME_GERAL", "Volume Geral de Vendas", 140);
  {
    // The menu entries press the page's buttons, so the shortcuts Ins and Ctrl+Del pass the same
    // tests as a mouse click.
    auto* menu = new ui::PopupMenu(this, "pmCotas");
    AddMenuItem(*this, menu, "miAdicionaCota", "Adiciona", "Ins")->OnClick = [this](ui::Component*) { b_AdicionaCota->Click(); };
    AddMenuItem(*this, menu, "miExcluiCota", "Exclui", "Ctrl+Del")->OnClick = [this](ui::Component*) { b_ExcluiCota->Click(); };
    DBGrid4->SetPopupMenu(menu);
  }
  // Attached after the pages are built, since before that the button pointers are not set. The
  // handlers for the payment conditions were attached right after their own page.
  b_AdicionaLinha->OnClick = ui::Handler(this, &TF_Entidade2_Representante::AdicionaLinhaClick);
  b_ModificaLinha->OnClick = ui::Handler(this, &TF_Entidade2_Representante::ModificaLinhaClick);
  b_ExcluiLinha->OnClick = ui::Handler(this, &TF_Entidade2_Representante::ExcluiLinhaClick);
  b_TodasLinhas->OnClick = ui::Handler(this, &TF_Entidade2_Representante::TodasLinhasClick);
  b_AdicionaEspecie->OnClick = ui::Handler(this, &TF_Entidade2_Representante::AdicionaEspecieClick);
  b_ModificaEspecie->OnClick = ui::Handler(this, &TF_Entidade2_Representante::ModificaEspecieClick);
  b_ExcluiEspecie->OnClick = ui::Handler(this, &TF_Entidade2_Representante::ExcluiEspecieClick);
  b_TodasEspecies->OnClick = ui::Handler(this, &TF_Entidade2_Representante::TodasEspeciesClick);
  b_AdicionaCota->OnClick = ui::Handler(this, &TF_Entidade2_Representante::AdicionaCotaClick);
  b_ExcluiCota->OnClick = ui::Handler(this, &TF_Entidade2_Representante::ExcluiCotaClick);
  b_TodasCotas->OnClick = ui::Handler(this, &TF_Entidade2_Representante::TodasCotasClick);
  b_ModificaCategoria->OnClick = ui::Handler(this, &TF_Entidade2_Representante::ModificaCategoriaClick);
  b_AdicionaRegiao->OnClick = ui::Handler(this, &TF_Entidade2_Representante::AdicionaRegiaoClick);
  b_ExcluiRegiao->OnClick = ui::Handler(this, &TF_Entidade2_Representante::ExcluiRegiaoClick);
  b_TodasRegioes->OnClick = ui::Handler(this, &TF_Entidade2_Representante::TodasRegioesClick);
  b_AdicionaCategoria->OnClick = ui::Handler(this, &TF_Entidade2_Representante::AdicionaCategoriaClick);
  b_ExcluiCategoria->OnClick = ui::Handler(this, &TF_Entidade2_Representante::ExcluiCategoriaClick);
  b_TodasCategorias->OnClick = ui::Handler(this, &TF_Entidade2_Representante::TodasCategoriasClick);
  b_AdicionaTabela->OnClick = ui::Handler(this, &TF_Entidade2_Representante::AdicionaTabelaClick);
  b_ExcluiTabela->OnClick = ui::Handler(this, &TF_Entidade2_Representante::ExcluiTabelaClick);
  b_TodasTabelas->OnClick = ui::Handler(this, &TF_Entidade2_Representante::TodasTabelasClick);
}

// Reads six lists anew for the agent's present code; they share the parameter name, which is what
// makes the loop possible. Regions need a sector as well and quotas have AbreCotas, so neither is
// here. Reopening puts each list back at its start and drops rows not yet applied.
void TF_Entidade2_Representante::AbreEscopo() {
  for (db::Query* q : {&Q_Categoria_Pedido, &Q_Linha, &Q_Tabela_Preco, &Q_Condicao_Pagamento, &Q_Especie_Pagamento,
                       &Q_Numeracao_Pedidos}) {
    q->Close();
    q->ParamByName("CODIGO_REPRESENTANTE").SetValue(CodigoAgente());
    q->Open();
  }
}

namespace {
// Inserts one link row of the list for every master row the statement selects; the agent saved first.
void Vincula(TF_Entidade2_Representante& r, const std::string& insert) {
  // The statements name :AGENTE twice, in the select list and in the NOT EXISTS, and the one bound
  // value serves both. The insert depends on the agent's code being usable, so the callers run
  // Prepara first.
  DataModule_Library->Database1.Session().ExecuteWith(insert, {{"AGENTE", r.CodigoAgente()}});
  // The rows were inserted past the queries, which would not show them without being read again.
  // AbreEscopo leaves out regions and quotas, so their handlers run the insert themselves and
  // reopen their own list.
  r.AbreEscopo();
}
}  // namespace

void TF_Entidade2_Representante::AdicionaCategoriaClick(ui::Component*) {
  if (!b_AdicionaCategoria->Enabled()) return;
  // The link refers to the agent, so an agent being edited is saved before the dialog opens. An
  // agent at rest is not saved again.
  if (Editando()) GravaRepresentante();
  F_Categoria->NovoRegistro(Q_Categoria_Pedido);
}

void TF_Entidade2_Representante::ModificaCategoriaClick(ui::Component*) {
  if (!b_ModificaCategoria->Enabled() || Q_Categoria_Pedido.IsEmpty()) return;
  // Saved first for the same reason as when adding. The test for an empty list stands before it,
  // so a click with nothing to modify does not save the agent.
  if (Editando()) GravaRepresentante();
  F_Categoria->AlteraRegistro(Q_Categoria_Pedido);
}

void TF_Entidade2_Representante::ExcluiCategoriaClick(ui::Component*) {
  if (!b_ExcluiCategoria->Enabled()) return;
  // An empty list is answered with a message here, while the other delete handlers return
  // silently.
  if (Q_Categoria_Pedido.IsEmpty()) {
    GetApplication()->MessageBox("Não existe nenhum registro para ser excluído!", ".:: Advertência ::.",
                                 ui::MB_OK | ui::MB_ICONWARNING);
    return;
  }
  // Goes through the category dialog and not through ExcluiVinculo, so this deletion follows the
  // dialog's own transaction handling.
  F_Categoria->ExcluiRegistro(Q_Categoria_Pedido, true, 0);
}

void TF_Entidade2_Representante::TodasCategoriasClick(ui::Component*) {
  if (!b_TodasCategorias->Enabled()) return;
  // Asked before Prepara, so that answering No leaves the agent as it was. The other "Adicionar
  // Todas" handlers prepare the agent first and ask afterwards.
  if (ui::MessageDlg("Confirma a inclusão de todas as categorias?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  Prepara();
  // NEXTVAL is drawn once for each selected category and gives each link its own key. The literal
  // 0 goes into DEFAULT, so adding them all makes none of them the default. Select list and column
  // list must keep the same order.
  Vincula(*this, std::string("INSERT ") + kPRG +
                     " INTO TALVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (ID_CATEGORIA_PEDIDO_REPRESENT, CODIGO_REPRESENTANTE,"
                     " SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\") SELECT TALVO_VEN.SQ_CATEGORIA_PEDIDO_REPRESENT.NEXTVAL,"
                     " :AGENTE, CP.SEQUENCIAL_CATEGORIA_PEDIDO, 0" + kCategoriasLivres);
}

void TF_Entidade2_Representante::AdicionaTabelaClick(ui::Component*) {
  if (!b_AdicionaTabela->Enabled()) return;
  Prepara();
  // The first number is the column returned, counted from 1: the third, SEQUENCIAL, which the
  // insert needs, and not the table number the user recognises.
  const db::Value v = registro::PesquisaAgente5(std::string("SELECT ") + kPRG +
                                                    " T.DESCRICAO \"DESCRIÇÃO\", T.NUMERO_TABELA \"NÚMERO TABELA\","
                                                    " T.SEQUENCIAL_TABELA_PRECO \"SEQUENCIAL\"" + kTabelasLivres,
                                                3, 1, 3, {{"AGENTE", CodigoAgente()}});
  // Leaving the lookup without a choice ends here, before a key is drawn or a row inserted.
  if (v.IsNull()) return;
  // Inserted directly, since Q_Tabela_Preco has no insert statement; the list is then read again
  // to show the new link with its number and description.
  DataModule_Library->Database1.Session().ExecuteWith(
      std::string("INSERT ") + kPRG +
          " INTO TALVO_VEN.TABELA_PRECO_REPRESENTANTE (ID_TABELA_PRECO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO,"
          " CODIGO_REPRESENTANTE) VALUES (TALVO_VEN.SQ_TABELA_PRECO_REPRESENTANTE.NEXTVAL, :T, :AGENTE)",
      {{"AGENTE", CodigoAgente()}, {"T", v}});
  AbreEscopo();
}

void TF_Entidade2_Representante::ExcluiTabelaClick(ui::Component*) {
  if (!b_ExcluiTabela->Enabled() || Q_Tabela_Preco.IsEmpty()) return;
  Prepara();
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  // The three calls belong together: Delete marks the row in the cache, ApplyUpdates sends the
  // DELETE by the link's id, and CommitUpdates clears the cache. Without the second the row would
  // vanish from the grid and stay in the table.
  Q_Tabela_Preco.Delete();
  Q_Tabela_Preco.ApplyUpdates();
  Q_Tabela_Preco.CommitUpdates();
}

void TF_Entidade2_Representante::TodasTabelasClick(ui::Component*) {
  if (!b_TodasTabelas->Enabled()) return;
  Prepara();
  if (ui::MessageDlg("Confirma a inclusão de todas as tabelas de preço?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
    return;
  // Uses the same FROM part as the single lookup, so cancelled tables and those already linked are
  // left out here too.
  Vincula(*this, std::string("INSERT ") + kPRG +
                     " INTO TALVO_VEN.TABELA_PRECO_REPRESENTANTE (ID_TABELA_PRECO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO,"
                     " CODIGO_REPRESENTANTE) SELECT TALVO_VEN.SQ_TABELA_PRECO_REPRESENTANTE.NEXTVAL,"
                     " T.SEQUENCIAL_TABELA_PRECO, :AGENTE" + kTabelasLivres);
}

// Reads the sector list for the agent's present code and, through AfterScroll, the regions of its
// first sector. The sector shown before is not looked for again, so the view goes back to the top.
void TF_Entidade2_Representante::AbreRegioes() {
  Q_Setor.Close();
  Q_Setor.ParamByName("CODIGO_REPRESENTANTE").SetValue(CodigoAgente());
  Q_Setor.Open();
  Q_Setor.First();
  // Called by hand so that the regions are read in any case, even when opening the list and First
  // cause no move, as with an empty list. If they did cause one, the regions are simply read once
  // more.
  if (Q_Setor.AfterScroll) Q_Setor.AfterScroll(Q_Setor);
}

void TF_Entidade2_Representante::AdicionaRegiaoClick(ui::Component*) {
  if (!b_AdicionaRegiao->Enabled()) return;
  Prepara();
  // The dialog adds its row to Q_Regiao_Venda, which must be open for that; AbreRegioes opens it
  // even for an agent without sectors.
  if (!Q_Regiao_Venda.Active()) AbreRegioes();
  F_Regiao->NovoRegistro(Q_Regiao_Venda);
  // Read again once the dialog returns, because the first region in a sector also brings that
  // sector into the left-hand list. After a cancelled dialog it clears away the row that was
  // begun.
  AbreRegioes();
}

void TF_Entidade2_Representante::ExcluiRegiaoClick(ui::Component*) {
  // The region list stays closed until AbreRegioes has run, so it is tested for being open before
  // it is asked whether it is empty.
  if (!b_ExcluiRegiao->Enabled() || !Q_Regiao_Venda.Active() || Q_Regiao_Venda.IsEmpty()) return;
  Prepara();
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  Q_Regiao_Venda.Delete();
  Q_Regiao_Venda.ApplyUpdates();
  Q_Regiao_Venda.CommitUpdates();
  // Set once the deletion has been written; a click that ends at one of the earlier returns leaves
  // the flag as it was.
  Excluiu_Regiao_Representante = true;
  // Deleting a sector's last region also takes the sector out of the left-hand list, so both lists
  // are read again.
  AbreRegioes();
}

void TF_Entidade2_Representante::TodasRegioesClick(ui::Component*) {
  if (!b_TodasRegioes->Enabled()) return;
  Prepara();
  if (ui::MessageDlg("Confirma a inclusão de todas as regiões de venda?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
    return;
  // Adds the regions of all sectors, not just of the one shown. The rows go in through the view,
  // while the test for existing links reads the table, as in the check for a single region.
  DataModule_Library->Database1.Session().ExecuteWith(
      std::string("INSERT ") + kPRG +
          " INTO TALVO_VEN.V_REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_REPRESENTANT, CODIGO_REPRESENTANTE,"
          " SEQUENCIAL_REGIAO_VENDA) SELECT TALVO_FIN.SQ_REGIAO_REPRESENTANTE.NEXTVAL, :AGENTE, RV.SEQUENCIAL_REGIAO_VENDA"
          " FROM TALVO_FIN.REGIAO_VENDA RV WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.REGIAO_REPRESENTANTE RR"
          " WHERE RR.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA AND RR.CODIGO_REPRESENTANTE = :AGENTE)",
      {{"AGENTE", CodigoAgente()}});
  AbreRegioes();
}

// The lookup shows and returns the condition's code, whereas the link stores its sequential key,
// so a second query translates one into the other before the insert.
void TF_Entidade2_Representante::AdicionaCondicaoClick(ui::Component*) {
  if (!b_AdicionaCondicao->Enabled()) return;
  Prepara();
  const db::Value v = registro::PesquisaAgente5(std::string("SELECT ") + kPRG +
                                                    " C.CODIGO_CONDICAO_PAGAMENTO \"Código\", C.DESCRICAO \"Descrição\"" +
                                                    kCondicoesLivres,
                                                1, 2, 3, {{"AGENTE", CodigoAgente()}});
  if (v.IsNull()) return;
  db::Connection& s = DataModule_Library->Database1.Session();
  // The code is bound as text. If no condition has it, the value is null and the handler ends
  // without inserting a link that points nowhere.
  const db::Value sequencial = s.QueryValue(std::string("SELECT ") + kPRG +
                                                " SEQUENCIAL_CONDICAO_PAGAMENTO FROM TALVO_VEN.CONDICAO_PAGAMENTO"
                                                " WHERE CODIGO_CONDICAO_PAGAMENTO = :C",
                                            {{"C", db::Value(v.AsString())}});
  if (sequencial.IsNull()) return;
  s.ExecuteWith(std::string("INSERT ") + kPRG +
                    " INTO TALVO_VEN.CONDICAO_PAGAMENTO_REPRES (ID_CONDICAO_PAGAMENTO_REPRES, CODIGO_REPRESENTANTE,"
                    " SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (TALVO_VEN.SQ_CONDICAO_PAGAMENTO_REPRES.NEXTVAL, :AGENTE, :S)",
                {{"AGENTE", CodigoAgente()}, {"S", sequencial}});
  // The link was inserted past the query, and the number of instalments is worked out by the
  // select, so the list is read again.
  AbreEscopo();
}

void TF_Entidade2_Representante::ExcluiCondicaoClick(ui::Component*) {
  if (!b_ExcluiCondicao->Enabled() || Q_Condicao_Pagamento.IsEmpty()) return;
  // Prepared after the tests and before the question, so a click on an empty list has no effect,
  // while a No still leaves the agent prepared.
  Prepara();
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  Q_Condicao_Pagamento.Delete();
  Q_Condicao_Pagamento.ApplyUpdates();
  Q_Condicao_Pagamento.CommitUpdates();
}

void TF_Entidade2_Representante::TodasCondicoesClick(ui::Component*) {
  if (!b_TodasCondicoes->Enabled()) return;
  Prepara();
  if (ui::MessageDlg("Confirma a inclusão de todas as condições de pagamento?", ui::mtConfirmation, ui::mbYesNo) !=
      ui::mrYes)
    return;
  // The mass insert takes the key straight from the condition's row, so the translation from code
  // to key needed for a single one does not arise.
  Vincula(*this, std::string("INSERT ") + kPRG +
                     " INTO TALVO_VEN.CONDICAO_PAGAMENTO_REPRES (ID_CONDICAO_PAGAMENTO_REPRES, CODIGO_REPRESENTANTE,"
                     " SEQUENCIAL_CONDICAO_PAGAMENTO) SELECT TALVO_VEN.SQ_CONDICAO_PAGAMENTO_REPRES.NEXTVAL, :AGENTE,"
                     " C.SEQUENCIAL_CONDICAO_PAGAMENTO" + kCondicoesLivres);
}

namespace {
// "Deseja excluir registro?"; Yes deletes the list's current row and writes it at once.
bool ExcluiVinculo(db::Query& lista) {
  // Expects the list to be open and on a row, which the callers test beforehand. The result tells
  // whether a row was deleted, for a caller that has more to do after a Yes.
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return false;
  lista.Delete();
  lista.ApplyUpdates();
  lista.CommitUpdates();
  return true;
}

// Reads one list again where AbreEscopo would reread six and lose the position in each of them.
// Closing also drops a row still waiting in the cache, such as one left by a cancelled dialog.
void Reabre(db::Query& lista, const db::Value& agente) {
  lista.Close();
  lista.ParamByName("CODIGO_REPRESENTANTE").SetValue(agente);
  lista.Open();
}
}  // namespace

// --- lines ---------------------------------------------------------------------------------------------

void TF_Entidade2_Representante::AdicionaLinhaClick(ui::Component*) {
  if (!b_AdicionaLinha->Enabled()) return;
  Prepara();
  F_Linha->NovoRegistro(Q_Linha);
  // The new row holds just what the dialog put there; reading the list again adds the budget and
  // puts the line in its place by description.
  Reabre(Q_Linha, CodigoAgente());
}

void TF_Entidade2_Representante::ModificaLinhaClick(ui::Component*) {
  if (!b_ModificaLinha->Enabled() || Q_Linha.IsEmpty()) return;
  Prepara();
  // The link's id is kept because reopening loses the current row. It serves even when the dialog
  // has given the link another line, since the update statement does not change it.
  const db::Value atual = Q_Linha.FieldByName("SEQUENCIAL_LINHA_REPRESENTANTE").Value();
  F_Linha->AlteraRegistro(Q_Linha);
  Reabre(Q_Linha, CodigoAgente());
  // Goes back to the row that was modified, which may now stand elsewhere, as the list is sorted
  // by the line's description.
  Q_Linha.Locate("SEQUENCIAL_LINHA_REPRESENTANTE", atual);
}

void TF_Entidade2_Representante::ExcluiLinhaClick(ui::Component*) {
  if (!b_ExcluiLinha->Enabled() || Q_Linha.IsEmpty()) return;
  Prepara();
  // The result is not needed: a deleted row leaves the list by itself, and after a No nothing has
  // changed.
  ExcluiVinculo(Q_Linha);
}

void TF_Entidade2_Representante::TodasLinhasClick(ui::Component*) {
  if (!b_TodasLinhas->Enabled()) return;
  Prepara();
  if (ui::MessageDlg("Confirma a inclusão de todas as linhas?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  // Discount and surcharge start at 0, as AfterInsert sets them for a single line. PRINCIPAL is
  // not named in the insert, so adding all lines does not mark them as the agent's principal ones.
  Vincula(*this, std::string("INSERT ") + kPRG +
                     " INTO TALVO_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA_REPRESENTANTE, CODIGO_REPRESENTANTE, SEQUENCIAL_LINHA,"
                     " DESCONTO, ACRESCIMO) SELECT TALVO_VEN.SQ_LINHA_REPRESENTANTE.NEXTVAL, :AGENTE, L.SEQUENCIAL_LINHA, 0, 0" +
                     kLinhasLivres);
}

// --- collection species --------------------------------------------------------------------------------

void TF_Entidade2_Representante::AdicionaEspecieClick(ui::Component*) {
  // The dialog works on Q_Especie_Pagamento, whose BeforePost refuses unknown and repeated
  // species. The list is read again after it, since description and type come from the join.
  if (!b_AdicionaEspecie->Enabled()) return;
  Prepara();
  F_Especie->NovoRegistro(Q_Especie_Pagamento);
  Reabre(Q_Especie_Pagamento, CodigoAgente());
}

void TF_Entidade2_Representante::ModificaEspecieClick(ui::Component*) {
  if (!b_ModificaEspecie->Enabled() || Q_Especie_Pagamento.IsEmpty()) return;
  Prepara();
  const db::Value atual = Q_Especie_Pagamento.FieldByName("ID_ESPECIE_COBRANCA").Value();
  F_Especie->AlteraRegistro(Q_Especie_Pagamento);
  Reabre(Q_Especie_Pagamento, CodigoAgente());
  Q_Especie_Pagamento.Locate("ID_ESPECIE_COBRANCA", atual);
}

void TF_Entidade2_Representante::ExcluiEspecieClick(ui::Component*) {
  if (!b_ExcluiEspecie->Enabled() || Q_Especie_Pagamento.IsEmpty()) return;
  Prepara();
  // The row is found by the id of the link, so the species itself and its links to other agents
  // remain.
  ExcluiVinculo(Q_Especie_Pagamento);
}

void TF_Entidade2_Representante::TodasEspeciesClick(ui::Component*) {
  if (!b_TodasEspecies->Enabled()) return;
  Prepara();
  if (ui::MessageDlg("Confirma a inclusão de todas as espécies de pagamento?", ui::mtConfirmation, ui::mbYesNo) !=
      ui::mrYes)
    return;
  // The literal 1 goes into PEDIDO_MINIMO, so each species added this way starts with a minimum
  // order of 1, which can then be changed through Modifica.
  Vincula(*this, std::string("INSERT ") + kPRG +
                     " INTO TALVO_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA_REPRES, CODIGO_REPRESENTANTE,"
                     " ID_ESPECIE_COBRANCA, PEDIDO_MINIMO) SELECT TALVO_FIN.SQ_ESPECIE_COBRANCA_REPRES.NEXTVAL, :AGENTE,"
                     " C.ID_ESPECIE_COBRANCA, 1" + kEspeciesLivres);
}

// --- quotas --------------------------------------------------------------------------------------------

void TF_Entidade2_Representante::AbreCotas() { Reabre(Q_Cota, CodigoAgente()); }

void TF_Entidade2_Representante::AdicionaCotaClick(ui::Component*) {
  if (!b_AdicionaCota->Enabled()) return;
  Prepara();
  // Returns the third column, ID_COTA_VENDA, as that is what the link stores. Quotas already
  // linked to the agent are not offered, so the insert below makes no check of its own.
  const db::Value v = registro::PesquisaAgente5(std::string("SELECT ") + kPRG +
                                                    " C.CODIGO_COTA \"Código\", C.DESCRICAO \"Descrição\","
                                                    " C.ID_COTA_VENDA \"Sequencial\"" + kCotasLivres,
                                                3, 2, 3, {{"AGENTE", CodigoAgente()}});
  if (v.IsNull()) return;
  // AbreEscopo does not open the quotas, so the list may still be closed here, and a row can be
  // inserted in an open query only.
  if (!Q_Cota.Active()) AbreCotas();
  // Unlike tables and conditions, the quota is added through its query: Insert lets AfterInsert
  // set key and agent, Post puts the row in the cache, and ApplyUpdates runs the INSERT.
  Q_Cota.Insert();
  Q_Cota.FieldByName("ID_COTA_VENDA").SetValue(v);
  Q_Cota.Post();
  Q_Cota.ApplyUpdates();
  Q_Cota.CommitUpdates();
  // Code, description and kind come from the joined quota, which the row just inserted does not
  // have; reading the list again fills them in.
  AbreCotas();
}

void TF_Entidade2_Representante::ExcluiCotaClick(ui::Component*) {
  // Ctrl+Del arrives here as well, possibly before the quotas have been read, so the list is
  // tested for being open and then for having a row.
  if (!b_ExcluiCota->Enabled() || !Q_Cota.Active() || Q_Cota.IsEmpty()) return;
  Prepara();
  ExcluiVinculo(Q_Cota);
}

void TF_Entidade2_Representante::TodasCotasClick(ui::Component*) {
  if (!b_TodasCotas->Enabled()) return;
  Prepara();
  if (ui::MessageDlg("Confirma a inclusão de todas as cotas?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  // Run directly and not through Vincula, which would reopen the other lists and leave this one as
  // it was.
  DataModule_Library->Database1.Session().ExecuteWith(
      std::string("INSERT ") + kPRG +
          " INTO TALVO_VEN.COTA_VENDA_REPRESENTANTE (ID_COTA_VENDA_REPRESENTANTE, CODIGO_REPRESENTANTE, ID_COTA_VENDA)"
          " SELECT TALVO_VEN.SQ_COTA_VENDA_REPRESENTANTE.NEXTVAL, :AGENTE, C.ID_COTA_VENDA" + kCotasLivres,
      {{"AGENTE", CodigoAgente()}});
  AbreCotas();
}

// --- order numbering -----------------------------------------------------------------------------------

void TF_Entidade2_Representante::AdicionaNumeracaoClick(ui::Component*) {
  // Adding is refused while the agent has a numbering row, whatever the state of the button; this
  // is what keeps it to one row.
  if (!b_AdicionaNumeracao->Enabled() || !Q_Numeracao_Pedidos.IsEmpty()) return;
  Prepara();
  // Begins the row without writing it. It reaches the table when one of the three edits is left,
  // by way of GravaNumeracao and AfterPost; until then it can be given up with Exclui.
  Q_Numeracao_Pedidos.Insert();
  if (dbeLote->CanFocus()) dbeLote->SetFocus();
}

void TF_Entidade2_Representante::GravaNumeracao() {
  const db::DataSetState estado = Q_Numeracao_Pedidos.State();
  // Posts only a row that is being entered or changed; merely passing through an edit finds the
  // query in browse state, where there is nothing to post. The writing itself happens in
  // AfterPost.
  if (estado == db::DataSetState::Edit || estado == db::DataSetState::Insert) Q_Numeracao_Pedidos.Post();
}

void TF_Entidade2_Representante::ExcluiNumeracaoClick(ui::Component*) {
  if (!b_ExcluiNumeracao->Enabled()) return;
  // A row that is still being entered is not in the table, so it is cancelled without a question
  // or a DELETE, and a new one may be begun at once.
  if (Q_Numeracao_Pedidos.State() == db::DataSetState::Insert) {
    Q_Numeracao_Pedidos.Cancel();
    b_AdicionaNumeracao->SetEnabled(true);
    return;
  }
  if (Q_Numeracao_Pedidos.IsEmpty()) return;
  Prepara();
  // Adding is allowed again only after a Yes, when the row has been deleted; after a No the row is
  // still there and the button stays as AfterPost left it.
  if (ExcluiVinculo(Q_Numeracao_Pedidos)) b_AdicionaNumeracao->SetEnabled(true);
}
