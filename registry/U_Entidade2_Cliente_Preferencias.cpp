// TF_Entidade2_Cliente, tab "Preferências": the codes with their lookups and
// exits, the switches, fixed due days and freight, and the lists of billing
// species, collection instructions, label models, order categories, price
// tables, product lines with their SIF restrictions and CNAE codes.
#include <QLineEdit>
#include <QString>
#include <QValidator>
#include <stdexcept>

#include "foundation/BaseFormParts.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Checks.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DbError.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Messages.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_ClienteCateg.h"
#include "registry/U_Entidade2_ClienteLinha.h"
#include "registry/U_Entidade2_Cliente_Detalhe_Especie_Cobranca.h"
#include "registry/U_Entidade2_Cliente_Itens_Instrucao_Cobranca.h"
#include "registry/U_Tipo_Tabela.h"

namespace {

// Turns whatever is typed or pasted into upper case as it comes in.
class MaiusculasValidator : public QValidator {
public:
  using QValidator::QValidator;
  // The text is rewritten in place and then accepted, so no input is refused. Typing and pasting
  // both pass through the validator, which a key handler would not achieve for pasted text.
  State validate(QString& texto, int&) const override {
    texto = texto.toUpper();
    return Acceptable;
  }
};

// The position is the day number kept in DIAS_SEMANA_PERMITIDOS, with Sunday as 0. The names also
// become part of the check box names, so changing the order would change the meaning of stored
// data.
const char* const kDias[7] = {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sab"};

// Removes white space of any kind at both ends, tabs and line breaks included; inner spaces stay.
std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
bool Vazio(const std::string& s) { return Trim(s).empty(); }
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// Releases a form made for one use when the block ends (also on failure).
struct Libera {
  // May be null, in which case nothing is freed. The object holding this pointer must not be
  // copied, or the form would be freed twice.
  ui::Component* f;
  ~Libera() {
    if (f) ui::Free(f);
  }
};

// Writes the chosen code into the client row and runs the field's exit rule.
void Escolhe(TF_Entidade2_Cliente& f, const db::Value& v, const char* campo, ui::DBEdit* edit,
             void (TF_Entidade2_Cliente::*saida)(ui::Component*)) {
  // A null value means that nothing was chosen: the row is neither put into edit nor changed, and
  // the exit rule does not run.
  if (v.IsNull()) return;
  if (!f.ClienteEditando()) f.qryCliente.Edit();
  // The value must be in the field before the exit rule runs, since that rule reads the field to
  // find the description.
  f.qryCliente.FieldByName(campo).SetValue(v);
  (f.*saida)(edit);
}


ui::GridColumn* Coluna(ui::Component* dono, ui::GridView* grade, const std::string& campo, const std::string& titulo,
                       int largura) {
  // The column name joins the grid name and the field name. DESCRICAO appears in several grids of
  // this form, and the prefix gives DBGrid6DESCRICAO and DBGrid14DESCRICAO, two different names
  // under one owner.
  auto* c = new ui::GridColumn(dono, grade->Name() + campo, grade, campo);
  c->SetCaption(titulo);
  c->SetWidth(largura);
  return c;
}

}  // namespace

// --- construction ------------------------------------------------------------------------

void TF_Entidade2_Cliente::CriaPreferencias() {
  db::Database* base = &DataModule_Library->Database1;
  // These queries are given their database before anything opens them; the loop must run ahead of
  // AbrePreferencias.
  for (db::Query* q : {&Q_Categoria_Pedido_Cliente, &Q_TabelaPreco, &Q_Modelo_Etiqueta, &Q_Cliente_Linha,
                       &Q_RestricaoSIFCliente, &Q_CNAECliente, &Q_ModalidadeFrete})
    q->SetDatabase(base);

  // With cached updates, Post and Delete change only the rows in memory until ApplyUpdates runs.
  // The list reads a join, so the update object supplies the statements that write to the link
  // table alone.
  Q_Categoria_Pedido_Cliente.SetCachedUpdates(true);
  Q_Categoria_Pedido_Cliente.SetUpdateObject(&Upd_Categoria_Pedido_Cliente);
  Q_Categoria_Pedido_Cliente.SQL().SetText(
      "SELECT /*PRG#4358*/ CPC.ID_CATEGORIA_PEDIDO_CLIENTE, CPC.CODIGO_CLIENTE, CPC.SEQUENCIAL_CATEGORIA_PEDIDO,"
      " CPC.\"DEFAULT\", CP.DESCRICAO, DECODE(CPC.\"DEFAULT\", 1, 'Sim', NULL) DESCRICAO_DEFAULT"
      " FROM TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE CPC"
      " JOIN TALVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = CPC.SEQUENCIAL_CATEGORIA_PEDIDO"
      " WHERE CPC.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY CPC.SEQUENCIAL_CATEGORIA_PEDIDO");
  // DESCRICAO and DESCRICAO_DEFAULT are missing here on purpose of the join: they are read for
  // display and do not belong to the link table. DEFAULT is quoted because it is a reserved word
  // in Oracle.
  Upd_Categoria_Pedido_Cliente.InsertSQL.SetText(
      "INSERT INTO TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE (ID_CATEGORIA_PEDIDO_CLIENTE, CODIGO_CLIENTE,"
      " SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\") VALUES (:ID_CATEGORIA_PEDIDO_CLIENTE, :CODIGO_CLIENTE,"
      " :SEQUENCIAL_CATEGORIA_PEDIDO, :DEFAULT)");
  // The row is found by the OLD_ value of its key, which is the key as it was read, so the
  // statement still hits the right row when the key itself is among the changed columns.
  Upd_Categoria_Pedido_Cliente.ModifySQL.SetText(
      "UPDATE TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE SET ID_CATEGORIA_PEDIDO_CLIENTE = :ID_CATEGORIA_PEDIDO_CLIENTE,"
      " CODIGO_CLIENTE = :CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO,"
      " \"DEFAULT\" = :DEFAULT WHERE ID_CATEGORIA_PEDIDO_CLIENTE = :OLD_ID_CATEGORIA_PEDIDO_CLIENTE");
  Upd_Categoria_Pedido_Cliente.DeleteSQL.SetText(
      "DELETE FROM TALVO_VEN.CATEGORIA_PEDIDO_CLIENTE WHERE ID_CATEGORIA_PEDIDO_CLIENTE = :OLD_ID_CATEGORIA_PEDIDO_CLIENTE");
  // A new row gets its owner, its key from the sequence and a zero default flag before the user
  // sees it. The client code is read from the current client row, so that client must already have
  // its code.
  Q_Categoria_Pedido_Cliente.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("CODIGO_CLIENTE").SetValue(C("CODIGO_CLIENTE").Value());
    ds.FieldByName("ID_CATEGORIA_PEDIDO_CLIENTE").SetAsFloat(ProximaSequencia("TALVO_VEN.SQ_CATEGORIA_PEDIDO_CLIENTE"));
    ds.FieldByName("DEFAULT").SetAsInteger(0);
  };
  Q_Categoria_Pedido_Cliente.BeforePost = [this](db::DataSet& ds) { Q_Categoria_Pedido_ClienteBeforePost(ds); };

  Q_TabelaPreco.SetCachedUpdates(true);
  Q_TabelaPreco.SetUpdateObject(&updTabelaPreco);
  Q_TabelaPreco.SQL().SetText(
      "SELECT /*PRG#4358*/ CTP.ID_CLIENTE_TABELA_PRECO, CTP.CODIGO_CLIENTE, CTP.SEQUENCIAL_TABELA_PRECO, CTP.PADRAO,"
      " TP.NUMERO_TABELA, TP.DESCRICAO FROM TALVO_FIN.CLIENTE_TABELA_PRECO CTP"
      " JOIN TALVO_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = CTP.SEQUENCIAL_TABELA_PRECO"
      " WHERE CTP.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY TP.NUMERO_TABELA");
  updTabelaPreco.InsertSQL.SetText(
      "INSERT INTO TALVO_FIN.CLIENTE_TABELA_PRECO (ID_CLIENTE_TABELA_PRECO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO,"
      " PADRAO) VALUES (:ID_CLIENTE_TABELA_PRECO, :CODIGO_CLIENTE, :SEQUENCIAL_TABELA_PRECO, :PADRAO)");
  updTabelaPreco.ModifySQL.SetText(
      "UPDATE TALVO_FIN.CLIENTE_TABELA_PRECO SET ID_CLIENTE_TABELA_PRECO = :ID_CLIENTE_TABELA_PRECO,"
      " CODIGO_CLIENTE = :CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO, PADRAO = :PADRAO"
      " WHERE ID_CLIENTE_TABELA_PRECO = :OLD_ID_CLIENTE_TABELA_PRECO");
  updTabelaPreco.DeleteSQL.SetText(
      "DELETE FROM TALVO_FIN.CLIENTE_TABELA_PRECO WHERE ID_CLIENTE_TABELA_PRECO = :OLD_ID_CLIENTE_TABELA_PRECO");
  // Only key and client are set here. The table itself and the PADRAO flag are filled by
  // btnAdicionaTabelaPrecoClick between Append and Post.
  Q_TabelaPreco.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_CLIENTE_TABELA_PRECO").SetAsFloat(ProximaSequencia("TALVO_FIN.SQ_CLIENTE_TABELA_PRECO"));
    ds.FieldByName("CODIGO_CLIENTE").SetValue(C("CODIGO_CLIENTE").Value());
  };
  Q_TabelaPreco.BeforePost = [this](db::DataSet& ds) { Q_TabelaPrecoBeforePost(ds); };
  // Each post is written to the database at once. That lets a tick in the default column of the
  // grid be stored without a save button, and it keeps the count in Q_TabelaPrecoBeforePost up to
  // date.
  Q_TabelaPreco.AfterPost = [this](db::DataSet&) { GravaJa(Q_TabelaPreco); };

  Q_Modelo_Etiqueta.SetCachedUpdates(true);
  Q_Modelo_Etiqueta.SetUpdateObject(&Upd_Modelo_Etiqueta);
  // Links to inactive layouts are filtered out by ATIVO = 1, so a client may have more rows in the
  // table than the list shows.
  Q_Modelo_Etiqueta.SQL().SetText(
      "SELECT /*PRG#4358*/ CE.ID_CLIENTE_ETIQUETA, CE.CODIGO_CLIENTE, CE.ID_LAYOUT_EXP, L.DESCRICAO"
      " FROM TALVO_FIN.CLIENTE_ETIQUETA CE JOIN TALVO_VEN.LAYOUT_EXP L ON L.ID_LAYOUT_EXP = CE.ID_LAYOUT_EXP"
      " WHERE CE.CODIGO_CLIENTE = :CODIGO_CLIENTE AND L.ATIVO = 1 ORDER BY CE.ID_CLIENTE_ETIQUETA");
  Upd_Modelo_Etiqueta.InsertSQL.SetText(
      "INSERT INTO TALVO_FIN.CLIENTE_ETIQUETA (ID_CLIENTE_ETIQUETA, CODIGO_CLIENTE, ID_LAYOUT_EXP)"
      " VALUES (:ID_CLIENTE_ETIQUETA, :CODIGO_CLIENTE, :ID_LAYOUT_EXP)");
  Upd_Modelo_Etiqueta.ModifySQL.SetText(
      "UPDATE TALVO_FIN.CLIENTE_ETIQUETA SET ID_LAYOUT_EXP = :ID_LAYOUT_EXP WHERE ID_CLIENTE_ETIQUETA = :OLD_ID_CLIENTE_ETIQUETA");
  Upd_Modelo_Etiqueta.DeleteSQL.SetText(
      "DELETE FROM TALVO_FIN.CLIENTE_ETIQUETA WHERE ID_CLIENTE_ETIQUETA = :OLD_ID_CLIENTE_ETIQUETA");
  Q_Modelo_Etiqueta.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("CODIGO_CLIENTE").SetValue(C("CODIGO_CLIENTE").Value());
    ds.FieldByName("ID_CLIENTE_ETIQUETA").SetAsFloat(ProximaSequencia("TALVO_FIN.SQ_CLIENTE_ETIQUETA"));
  };
  // The description comes from another table and is not delivered by the insert, so it is looked
  // up here for the list to show it without being opened again.
  Q_Modelo_Etiqueta.BeforePost = [](db::DataSet& ds) {
    ds.FieldByName("DESCRICAO")
        .SetValue(BuscaCampo("TALVO_VEN.LAYOUT_EXP", "DESCRICAO", "ID_LAYOUT_EXP", ds.FieldByName("ID_LAYOUT_EXP").Value()));
  };

  Q_Cliente_Linha.SetCachedUpdates(true);
  Q_Cliente_Linha.SetUpdateObject(&Upd_Cliente_Linha);
  // The left join keeps a client row in the list even when its product line is not found; code and
  // description are then empty. The blocked SIF codes come from a database function as one text,
  // cut at 250 characters.
  Q_Cliente_Linha.SQL().SetText(
      "SELECT /*PRG#4358*/ LC.ID_LINHA_CLIENTE, LC.SEQUENCIAL_LINHA, LC.CODIGO_CLIENTE, LC.LIMITE_DATA_PRODUCAO,"
      " L.CODIGO_LINHA, L.DESCRICAO, SUBSTR(TALVO_FIN.PKG_CLIENTE.SIF_BLOQUEADO(LC.ID_LINHA_CLIENTE), 1, 250) SIF_BLOQUEADO"
      " FROM TALVO_VEN.LINHA_CLIENTE LC JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = LC.CODIGO_CLIENTE"
      " LEFT JOIN TALVO_VEN.LINHA L ON L.SEQUENCIAL_LINHA = LC.SEQUENCIAL_LINHA"
      " WHERE LC.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY L.CODIGO_LINHA");
  Upd_Cliente_Linha.InsertSQL.SetText(
      "INSERT INTO TALVO_VEN.LINHA_CLIENTE (ID_LINHA_CLIENTE, SEQUENCIAL_LINHA, CODIGO_CLIENTE, LIMITE_DATA_PRODUCAO)"
      " VALUES (:ID_LINHA_CLIENTE, :SEQUENCIAL_LINHA, :CODIGO_CLIENTE, :LIMITE_DATA_PRODUCAO)");
  Upd_Cliente_Linha.ModifySQL.SetText(
      "UPDATE TALVO_VEN.LINHA_CLIENTE SET ID_LINHA_CLIENTE = :ID_LINHA_CLIENTE, SEQUENCIAL_LINHA = :SEQUENCIAL_LINHA,"
      " CODIGO_CLIENTE = :CODIGO_CLIENTE, LIMITE_DATA_PRODUCAO = :LIMITE_DATA_PRODUCAO"
      " WHERE ID_LINHA_CLIENTE = :OLD_ID_LINHA_CLIENTE");
  Upd_Cliente_Linha.DeleteSQL.SetText("DELETE FROM TALVO_VEN.LINHA_CLIENTE WHERE ID_LINHA_CLIENTE = :OLD_ID_LINHA_CLIENTE");
  Q_Cliente_Linha.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_LINHA_CLIENTE").SetAsFloat(ProximaSequencia("TALVO_VEN.SQ_LINHA_CLIENTE"));
    ds.FieldByName("CODIGO_CLIENTE").SetValue(C("CODIGO_CLIENTE").Value());
  };
  // The user works with the line code while the table stores the line's sequence number, so the
  // code is translated before the post. The stored number is replaced only when the code is found.
  Q_Cliente_Linha.BeforePost = [](db::DataSet& ds) {
    const db::Value seq =
        BuscaCampo("TALVO_VEN.LINHA", "SEQUENCIAL_LINHA", "CODIGO_LINHA", ds.FieldByName("CODIGO_LINHA").Value());
    if (!seq.IsNull()) ds.FieldByName("SEQUENCIAL_LINHA").SetValue(seq);
  };

  Q_RestricaoSIFCliente.SetCachedUpdates(true);
  Q_RestricaoSIFCliente.SetUpdateObject(&UPD_RestricaoSIFCliente);
  // The list is opened per product line of the client, not per client. CODIGO_SIF is read as text,
  // which is also how the check before posting tests it for blanks.
  Q_RestricaoSIFCliente.SQL().SetText(
      "SELECT /*PRG#4358*/ ID_RESTRICAO_SIF_CLIENTE, CODIGO_CLIENTE, TO_CHAR(CODIGO_SIF) CODIGO_SIF, ID_LINHA_CLIENTE"
      " FROM TALVO_VEN.RESTRICAO_SIF_CLIENTE WHERE ID_LINHA_CLIENTE = :ID_LINHA_CLIENTE ORDER BY ID_RESTRICAO_SIF_CLIENTE");
  UPD_RestricaoSIFCliente.InsertSQL.SetText(
      "INSERT INTO TALVO_VEN.RESTRICAO_SIF_CLIENTE (ID_RESTRICAO_SIF_CLIENTE, CODIGO_CLIENTE, CODIGO_SIF, ID_LINHA_CLIENTE)"
      " VALUES (:ID_RESTRICAO_SIF_CLIENTE, :CODIGO_CLIENTE, :CODIGO_SIF, :ID_LINHA_CLIENTE)");
  // Only the SIF code can change after the insert; client and product line are fixed when the row
  // is created.
  UPD_RestricaoSIFCliente.ModifySQL.SetText(
      "UPDATE TALVO_VEN.RESTRICAO_SIF_CLIENTE SET CODIGO_SIF = :CODIGO_SIF"
      " WHERE ID_RESTRICAO_SIF_CLIENTE = :OLD_ID_RESTRICAO_SIF_CLIENTE");
  UPD_RestricaoSIFCliente.DeleteSQL.SetText(
      "DELETE FROM TALVO_VEN.RESTRICAO_SIF_CLIENTE WHERE ID_RESTRICAO_SIF_CLIENTE = :OLD_ID_RESTRICAO_SIF_CLIENTE");
  // The restriction is tied to the current row of Q_Cliente_Linha. That query must stand on the
  // line being edited, or the restriction would be given to another line.
  Q_RestricaoSIFCliente.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("CODIGO_CLIENTE").SetValue(C("CODIGO_CLIENTE").Value());
    ds.FieldByName("ID_RESTRICAO_SIF_CLIENTE").SetAsFloat(ProximaSequencia("TALVO_VEN.SQ_RESTRICAO_SIF_CLIENTE"));
    ds.FieldByName("ID_LINHA_CLIENTE").SetValue(Q_Cliente_Linha.FieldByName("ID_LINHA_CLIENTE").Value());
  };
  Q_RestricaoSIFCliente.BeforePost = [this](db::DataSet& ds) { Q_RestricaoSIFClienteBeforePost(ds); };
  Q_RestricaoSIFCliente.AfterPost = [this](db::DataSet&) { GravaJa(Q_RestricaoSIFCliente); };

  Q_CNAECliente.SetCachedUpdates(true);
  Q_CNAECliente.SetUpdateObject(&UPD_CNAECliente);
  Q_CNAECliente.SQL().SetText(
      "SELECT /*PRG#4358*/ CC.ID_CNAE_CLIENTE, CC.CODIGO_CLIENTE, CC.ID_CNAE, CN.CODIGO_CNAE, CN.DESCRICAO, CN.REVENDA"
      " FROM TALVO_VEN.CNAE_CLIENTE CC JOIN TALVO_VEN.CNAE CN ON CN.ID_CNAE = CC.ID_CNAE"
      " JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CC.CODIGO_CLIENTE"
      " WHERE CC.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY CN.CODIGO_CNAE");
  // There is no statement for changes: a CNAE link is added or removed, and the form offers no
  // button to modify one.
  UPD_CNAECliente.InsertSQL.SetText(
      "INSERT INTO TALVO_VEN.CNAE_CLIENTE (ID_CNAE_CLIENTE, CODIGO_CLIENTE, ID_CNAE) VALUES (:ID_CNAE_CLIENTE,"
      " :CODIGO_CLIENTE, :ID_CNAE)");
  UPD_CNAECliente.DeleteSQL.SetText("DELETE FROM TALVO_VEN.CNAE_CLIENTE WHERE ID_CNAE_CLIENTE = :OLD_ID_CNAE_CLIENTE");
  // This query sets its own parameter on each open, which is why its callers pass no parameter
  // name to ReabreLista. With the client query closed or empty, the code 0 stands in for the
  // missing client.
  Q_CNAECliente.BeforeOpen = [this](db::DataSet&) {
    Q_CNAECliente.ParamByName("CODIGO_CLIENTE")
        .SetValue(qryCliente.Active() && !qryCliente.IsEmpty() ? C("CODIGO_CLIENTE").Value() : db::Value(0));
  };
  Q_CNAECliente.AfterInsert = [this](db::DataSet& ds) {
    ds.FieldByName("ID_CNAE_CLIENTE").SetAsFloat(ProximaSequencia("TALVO_VEN.SQ_CNAE_CLIENTE"));
    ds.FieldByName("CODIGO_CLIENTE").SetValue(C("CODIGO_CLIENTE").Value());
  };

  // Display columns read through joins are never written: a new row may lack them.
  for (db::Query* q : {&Q_Categoria_Pedido_Cliente, &Q_TabelaPreco, &Q_Modelo_Etiqueta, &Q_Cliente_Linha,
                       &Q_RestricaoSIFCliente, &Q_CNAECliente})
    q->AfterOpen = [](db::DataSet& ds) {
      for (int i = 0; i < ds.FieldCount(); ++i) ds.Fields(i).Required = false;
    };

  // The code is text but is sorted as a number, so 10 comes after 9 and not after 1. A code that
  // is not a number would make the query fail. Code and description are joined into one text for
  // the drop-down list.
  Q_ModalidadeFrete.SQL().SetText(
      "SELECT /*PRG#4358*/ CODIGO_MODALIDADE_FRETE, SUBSTR(CODIGO_MODALIDADE_FRETE || ' - ' || DESCRICAO, 1, 100) DESCRICAO"
      " FROM TALVO_FIS.MODALIDADE_FRETE_NFE ORDER BY TO_NUMBER(CODIGO_MODALIDADE_FRETE)");

  // The check before the post looks at the row alone, while the one after it looks at the whole
  // list, which needs the row already posted.
  Q_Especie_Cobranca.BeforePost = [this](db::DataSet& ds) { Q_Especie_CobrancaBeforePost(ds); };
  Q_Especie_Cobranca.AfterPost = [this](db::DataSet& ds) { Q_Especie_CobrancaAfterPost(ds); };

  // --- the tab ---
  tsPreferencias = new ui::TabSheet(this, "tsPreferencias", PageControl1);
  tsPreferencias->SetCaption("Preferências");
  QWidget* pf = tsPreferencias;
  // The small builders below exist to bind each control to the client row and to keep sizes equal.
  // They name each control as they create it, and the names have to be unique in the form.
  auto rotulo = [this](QWidget* pai, const char* nome, const std::string& texto, int x, int y, int w = 150) {
    auto* l = new ui::Label(this, nome, pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 14);
    return l;
  };
  auto edit = [this](QWidget* pai, const char* nome, const char* campo, int x, int y, int w) {
    auto* e = new ui::DBEdit(this, nome, pai);
    e->SetBounds(x, y, w, 21);
    e->SetField(ui::BindField(&dsCliente, campo));
    return e;
  };
  auto botao = [this](QWidget* pai, const char* nome, const std::string& texto, int x, int y, int w = 22) {
    auto* b = new ui::SpeedButton(this, nome, pai);
    b->SetCaption(texto);
    // The width also selects the height: the default of 22 gives a search button 21 high, level
    // with the edit beside it, and any other width gives a button 24 high.
    b->SetBounds(x, y, w, w == 22 ? 21 : 24);
    return b;
  };
  auto texto = [this](QWidget* pai, const char* nome, const char* campo, int x, int y, int w) {
    auto* t = new ui::DBText(this, nome, pai);
    // The text is moved down by 4 so that it lines up with what is written in the edit on the same
    // row.
    t->SetBounds(x, y + 4, w, 14);
    t->SetField(ui::BindField(&dsCliente, campo));
    return t;
  };
  auto caixa = [this](QWidget* pai, const char* nome, const char* campo, const std::string& legenda, int x, int y,
                      int w) {
    auto* c = new ui::DBCheckBox(this, nome, pai);
    c->SetCaption(legenda);
    c->SetBounds(x, y, w, 17);
    c->SetField(ui::BindField(&dsCliente, campo));
    return c;
  };

  // Codes: two columns of three.
  rotulo(pf, "lbTipoTabela", "Tipo Tabela", 8, 4);
  DBETIPOTAB = edit(pf, "DBETIPOTAB", "ID_TIPO_TABELA", 8, 18, 50);
  b_tipo_tabela = botao(pf, "b_tipo_tabela", "...", 60, 18);
  texto(pf, "lbDescricaoTipoTabela", "DESCRICAO_TIPO_TABELA", 86, 18, 110);
  b_cad_tipo_tabela = botao(pf, "b_cad_tipo_tabela", "Cadastrar Tipo de Tabela", 200, 14, 180);
  rotulo(pf, "lbTipoFaturamento", "Tipo Faturamento", 8, 42);
  dbeTipoFaturamento = edit(pf, "dbeTipoFaturamento", "ID_TIPO_FATURAMENTO", 8, 56, 50);
  b_TipoFaturamento = botao(pf, "b_TipoFaturamento", "...", 60, 56);
  texto(pf, "lbDescricaoTipoFaturamento", "DESCRICAO_TIPO_FATURAMENTO", 86, 56, 290);
  rotulo(pf, "lbArquivoExportarFaturamento", "Arquivo Exportar Faturamento", 8, 80, 200);
  edtArquivoExportarFaturamento = edit(pf, "edtArquivoExportarFaturamento", "ID_ARQUIVO_FATURAMENTO", 8, 94, 50);
  btnArquivoExportarFaturamento = botao(pf, "btnArquivoExportarFaturamento", "...", 60, 94);
  texto(pf, "lbDescricaoArquivoFaturamento", "DESCRICAO_ARQUIVO_FATURAMENTO", 86, 94, 290);
  rotulo(pf, "lbLayoutEtiqueta", "Layout Etiqueta", 390, 4);
  DBE_LayoutEtiqueta = edit(pf, "DBE_LayoutEtiqueta", "LAYOUT_ETQ_CLIENTE_EXPEDICAO", 390, 18, 50);
  Btn_LayoutEtiqueta = botao(pf, "Btn_LayoutEtiqueta", "...", 442, 18);
  texto(pf, "lbDescricaoLayoutEtiqueta", "LAYOUT_ETQ_CLIENTE_DESCRICAO", 468, 18, 280);
  rotulo(pf, "lbFormaAnaliseCredito", "Forma de Análise Crédito", 390, 42);
  DBEditFormaAnaliseCredito = edit(pf, "DBEditFormaAnaliseCredito", "FORMA_ANALISE_CREDITO", 390, 56, 50);
  b_formaAnaliseCredito = botao(pf, "b_formaAnaliseCredito", "...", 442, 56);
  texto(pf, "lbDescricaoFormaAnaliseCredito", "DESC_FORMA_ANALISE_CREDITO", 468, 56, 280);
  rotulo(pf, "lbHorarioRecebimento", "Horário Recebimento", 390, 80);
  cxDBCB_HorarioRecebimento = new ui::DBComboBox(this, "cxDBCB_HorarioRecebimento", pf);
  cxDBCB_HorarioRecebimento->SetBounds(390, 94, 150, 21);
  cxDBCB_HorarioRecebimento->SetField(ui::BindField(&dsCliente, "HORARIO_RECEBIMENTO"));
  // Receiving times are kept in upper case so the drop-down list groups equal times together.
  cxDBCB_HorarioRecebimento->setValidator(new MaiusculasValidator(cxDBCB_HorarioRecebimento));
  // This uses the line edit inside the Qt combo box, which exists only while the box is editable.
  // Turning the control into a pure list would leave no line edit to limit.
  cxDBCB_HorarioRecebimento->lineEdit()->setMaxLength(50);

  // Switches.
  DBCHK_TaxaAdicional = caixa(pf, "DBCHK_TaxaAdicional", "INCLUIR_TAXA_ADICIONAL",
                              "Incluir Taxa Adicional para Vendas Abaixo do Valor Mínimo", 8, 122, 370);
  DBCHK_DescontoEspecial =
      caixa(pf, "DBCHK_DescontoEspecial", "PERMITIR_DESCONTO_ESPECIAL", "Permite Desconto Especial", 8, 140, 370);
  DBCHK_RegimeRicms =
      caixa(pf, "DBCHK_RegimeRicms", "REGIME_RICMS_DECRETO_49113", "Regime RCMS - Decreto 49113", 8, 158, 370);
  DBCHK_Telemarketing = caixa(pf, "DBCHK_Telemarketing", "INCLUIR_TELEMARKETING", "Incluir no Telemarketing", 8, 176, 370);
  DBCHK_IsentaPeps =
      caixa(pf, "DBCHK_IsentaPeps", "ISENTA_PEPS", "Isentar Controle de PEPS na Expedição", 8, 194, 370);
  DBCHK_ConsumidorFinal = caixa(pf, "DBCHK_ConsumidorFinal", "CONSUMIDOR_FINAL", "Consumidor Final", 8, 212, 370);
  DBCHK_IsentoST = caixa(pf, "DBCHK_IsentoST", "ISENTO_SUBSTITUICAO_TRIBUTARIA", "Isenção de Substituição Tributária",
                         8, 230, 370);
  DBCHK_ExigeInfPedidoCompra =
      caixa(pf, "DBCHK_ExigeInfPedidoCompra", "EXIGE_INF_PEDIDO_COMPRA_XML",
            "Exige informações do Pedido de Compra no XML das Notas Fiscais de Venda", 390, 122, 470);
  DBCHK_ExpedirVencido = caixa(pf, "DBCHK_ExpedirVencido", "PERMITE_EXPEDIR_PROD_VENCIDO",
                               "Expedir Produtos vencidos para Pedidos Liberados", 390, 140, 470);
  DBCkB_Calcula_Icmsst_Antecipado = caixa(pf, "DBCkB_Calcula_Icmsst_Antecipado", "CALCULA_ICMSST_ANTECIPADO",
                                          "Não calcula Antecipação do ICMS ST", 390, 158, 300);
  DBCHK_LiminarPisCofins =
      caixa(pf, "DBCHK_LiminarPisCofins", "LIMINAR_EXCLUIR_ICMS_BASE_PIS",
            "Possui liminar sobre \"Exclusão do ICMS e FECP da base de cálculo de PIS/COFINS\"", 390, 236, 470);
  DBCHK_enviaemail = caixa(pf, "DBCHK_enviaemail", "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL",
                           "Enviar Arquivo Da Expedição por e-mail no Faturamento", 390, 254, 470);
  DBCHK_PesoPadraoDanfe = caixa(pf, "DBCHK_PesoPadraoDanfe", "IMPRIMIR_PESO_PADRAO_DANFE",
                                "Imprimir Produto de Peso Padrão em Caixa no Danfe", 390, 272, 470);
  RdG_MotivoAntecipacaoICMSST = new ui::DBRadioGroup(this, "RdG_MotivoAntecipacaoICMSST", pf);
  RdG_MotivoAntecipacaoICMSST->SetCaption("Motivo");
  RdG_MotivoAntecipacaoICMSST->SetItems({"Possui Liminar", "Envia Guia Paga"});
  // Values are matched to the items by position: the first item stores 0 and the second 1. Both
  // lists have to be changed together.
  RdG_MotivoAntecipacaoICMSST->Values = {"0", "1"};
  RdG_MotivoAntecipacaoICMSST->SetColumns(2);
  RdG_MotivoAntecipacaoICMSST->SetBounds(408, 176, 300, 56);
  RdG_MotivoAntecipacaoICMSST->SetField(ui::BindField(&dsCliente, "MOTIVO_ICMSST_ANTECIPADO"));
  rgTituloExportacao = new ui::DBRadioGroup(this, "rgTituloExportacao", pf);
  rgTituloExportacao->SetCaption("Título a receber de exportação");
  rgTituloExportacao->SetItems({"Usar moeda do parâmetro exportação", "Gerar na moeda nacional"});
  // The order is the reverse of the group above: here the first item stores 1 and the second 0.
  rgTituloExportacao->Values = {"1", "0"};
  rgTituloExportacao->SetBounds(8, 246, 370, 76);
  rgTituloExportacao->SetField(ui::BindField(&dsCliente, "UTILIZA_PARAMETRO_EXPORTACAO"));
  rotulo(pf, "lbLayoutExpedicao", "Layout Arquivo", 390, 296);
  DBEdit_LayoutExpedicao = edit(pf, "DBEdit_LayoutExpedicao", "ID_LAYOUT_ARQUIVO_EXP_REC", 480, 294, 50);
  btn_LayoutExpedicao = botao(pf, "btn_LayoutExpedicao", "...", 532, 294);
  texto(pf, "lbDescricaoLayout", "DESCRICAO_LAYOUT", 558, 294, 290);

  // The sub-tabs.
  PgCtrl_Preferencias = new ui::PageControl(this, "PgCtrl_Preferencias", pf);
  PgCtrl_Preferencias->SetBounds(8, 326, 854, 270);
  auto aba = [this](const char* nome, const char* legenda) {
    auto* t = new ui::TabSheet(this, nome, PgCtrl_Preferencias);
    t->SetCaption(legenda);
    return t;
  };
  tsEspecieCobranca = aba("tsEspecieCobranca", "Espécie Cobrança");
  tsInstrucaoCobranca = aba("tsInstrucaoCobranca", "Instrução Cobrança");
  tsModeloEtiqueta = aba("tsModeloEtiqueta", "Modelo Etiqueta");
  tsCategoriaPedido = aba("tsCategoriaPedido", "Categoria Pedido");
  tsTabelaPreco = aba("tsTabelaPreco", "Tabela Preço");
  tsLinhaProduto = aba("tsLinhaProduto", "Preferências por Linha de Produto");
  tsCNAE = aba("tsCNAE", "CNAE");
  tsDiasFixos = aba("tsDiasFixos", "Dias Fixos de Vencimento");
  tsFrete = aba("tsFrete", "Frete");
  // Grids made here start read-only with the same place and size on each sub-tab; the price-table
  // grid is opened for editing further down.
  auto grade = [this](QWidget* pai, const char* nome, db::DataSource* fonte) {
    auto* g = new ui::GridTableView(this, nome, pai);
    g->SetBounds(8, 34, 834, 200);
    g->SetDataSource(fonte);
    g->SetReadOnly(true);
    return g;
  };
  auto tresBotoes = [&](QWidget* pai, const char* n1, const char* n2, const char* n3, const char* t1, const char* t2,
                        const char* t3, ui::SpeedButton*& b1, ui::SpeedButton*& b2, ui::SpeedButton*& b3) {
    // A null second name means a tab without a modify button. The pointer b2 is then set to null,
    // and the delete button moves from 196 to 102 to close the gap.
    b1 = botao(pai, n1, t1, 8, 6, 90);
    b2 = n2 ? botao(pai, n2, t2, 102, 6, 90) : nullptr;
    b3 = botao(pai, n3, t3, n2 ? 196 : 102, 6, 90);
  };
  tresBotoes(tsEspecieCobranca, "SpeedButton11", "SpeedButton12", "SpeedButton13", "Adiciona", "Modifica", "Exclui",
             SpeedButton11, SpeedButton12, SpeedButton13);
  DBGrid7 = grade(tsEspecieCobranca, "DBGrid7", &DS_Especie_Cobranca);
  Coluna(this, DBGrid7, "ID_ESPECIE_COBRANCA", "Espécie", 70);
  Coluna(this, DBGrid7, "DESCRICAO_ESPECIE_COBRANCA", "Descrição", 380);
  Coluna(this, DBGrid7, "TIPO_COBRANCA", "Tipo", 120);
  Coluna(this, DBGrid7, "DESCRICAO_PADRAO", "Padrão", 70);
  tresBotoes(tsInstrucaoCobranca, "SpeedButton7", "SpeedButton9", "SpeedButton10", "&Adiciona", "&Modifica", "&Exclui",
             SpeedButton7, SpeedButton9, SpeedButton10);
  DBGrid6 = grade(tsInstrucaoCobranca, "DBGrid6", &DS_Instrucao_Cliente);
  Coluna(this, DBGrid6, "CODIGO_INSTRUCAO_COBRANCA", "Instrução", 70);
  Coluna(this, DBGrid6, "DESCRICAO", "Descrição", 360);
  Coluna(this, DBGrid6, "COMPLEMENTO", "Complemento", 300);
  // Takes the null pointer that tresBotoes hands back for tabs without a modify button; it is not
  // used for anything else.
  ui::SpeedButton* semUso = nullptr;
  tresBotoes(tsModeloEtiqueta, "B_AdicionaEtiqueta", nullptr, "B_ExcluiEtiqueta", "Adiciona", nullptr, "Exclui",
             B_AdicionaEtiqueta, semUso, B_ExcluiEtiqueta);
  DBGrid_Etiqueta = grade(tsModeloEtiqueta, "DBGrid_Etiqueta", &DS_Modelo_Etiqueta);
  Coluna(this, DBGrid_Etiqueta, "ID_LAYOUT_EXP", "Modelo", 70);
  Coluna(this, DBGrid_Etiqueta, "DESCRICAO", "Etiqueta", 500);
  tresBotoes(tsCategoriaPedido, "B_AdicionaCategoria", "B_ModificaCategoria", "B_ExcluiCategoria", "Adiciona",
             "Modifica", "Exclui", B_AdicionaCategoria, B_ModificaCategoria, B_ExcluiCategoria);
  DBGrid14 = grade(tsCategoriaPedido, "DBGrid14", &DS_Categoria_Pedido_Cliente);
  Coluna(this, DBGrid14, "SEQUENCIAL_CATEGORIA_PEDIDO", "Código", 70);
  Coluna(this, DBGrid14, "DESCRICAO", "Descrição", 420);
  Coluna(this, DBGrid14, "DESCRICAO_DEFAULT", "Padrão", 70);
  tresBotoes(tsTabelaPreco, "btnAdicionaTabelaPreco", nullptr, "btnExcluiTabelaPreco", "Adiciona", nullptr, "Exclui",
             btnAdicionaTabelaPreco, semUso, btnExcluiTabelaPreco);
  DBGrid_TabelaPreco = grade(tsTabelaPreco, "DBGrid_TabelaPreco", &DS_TabelaPreco);
  // The grid as a whole becomes writable below, so the number and the description are locked one
  // by one. PADRAO is left as the one column the user can change in place.
  Coluna(this, DBGrid_TabelaPreco, "NUMERO_TABELA", "Número", 70)->SetReadOnly(true);
  Coluna(this, DBGrid_TabelaPreco, "DESCRICAO", "Descrição", 420)->SetReadOnly(true);
  {
    auto* padrao = Coluna(this, DBGrid_TabelaPreco, "PADRAO", "Padrão", 70);
    padrao->SetKind(ui::ColumnKind::CheckBox);
  }
  DBGrid_TabelaPreco->SetReadOnly(false);
  tresBotoes(tsLinhaProduto, "B_Adiciona_linha", "b_modifica_linha", "B_Exclui_Linha", "Adiciona", "Modifica", "Exclui",
             B_Adiciona_linha, b_modifica_linha, B_Exclui_Linha);
  DBGrid_Linha = grade(tsLinhaProduto, "DBGrid_Linha", &DS_Cliente_Linha);
  Coluna(this, DBGrid_Linha, "CODIGO_LINHA", "Linha", 60);
  Coluna(this, DBGrid_Linha, "DESCRICAO", "Descrição", 260);
  Coluna(this, DBGrid_Linha, "LIMITE_DATA_PRODUCAO", "Dias Máximo Produção Aceito", 170);
  Coluna(this, DBGrid_Linha, "SIF_BLOQUEADO", "SIFs não permitidos", 300);
  tresBotoes(tsCNAE, "B_AddCNAE", nullptr, "B_ExcluiCNAE", "Adiciona", nullptr, "Exclui", B_AddCNAE, semUso,
             B_ExcluiCNAE);
  DBGrid_CNAE = grade(tsCNAE, "DBGrid_CNAE", &DS_CNAECliente);
  Coluna(this, DBGrid_CNAE, "CODIGO_CNAE", "Código", 90);
  Coluna(this, DBGrid_CNAE, "DESCRICAO", "Descrição", 560);
  // Shown as a check box for reading only, because this grid keeps the read-only state given by
  // the builder.
  Coluna(this, DBGrid_CNAE, "REVENDA", "Revenda", 70)->SetKind(ui::ColumnKind::CheckBox);

  chkDiasFixos = caixa(tsDiasFixos, "chkDiasFixos", "UTILIZA_DIAS_FIXOS_VENCIMENTO", "Utiliza Dias Fixos de Vencimento",
                       8, 8, 300);
  grbDiasFixos = new ui::GroupBox(this, "grbDiasFixos", tsDiasFixos);
  grbDiasFixos->SetBounds(8, 32, 824, 200);
  rdgTipoMes = new ui::DBRadioGroup(this, "rdgTipoMes", grbDiasFixos);
  rdgTipoMes->SetItems({"Dias do Mês Permitidos", "Dias Semana Permitidos"});
  // M stands for days of the month and S for days of the week; rdgTipoMesClick compares with these
  // same letters to choose which input to open.
  rdgTipoMes->Values = {"M", "S"};
  rdgTipoMes->SetBounds(8, 18, 200, 70);
  rdgTipoMes->SetField(ui::BindField(&dsCliente, "TIPO_DIAS_PERMITIDOS"));
  edtDiasPermitidos = edit(grbDiasFixos, "edtDiasPermitidos", "DIAS_VENCIMENTO_PERMITIDOS", 220, 24, 300);
  rotulo(grbDiasFixos, "lbDiasPermitidos", "(Informe valores entre 1 e 31, separados por vírgula)", 526, 28, 290);
  cgDiasSemana = new ui::GroupBox(this, "cgDiasSemana", grbDiasFixos);
  cgDiasSemana->SetBounds(220, 54, 420, 44);
  // The index is the day number that DiaSemanaClick stores and MostraDiasSemana reads, so box,
  // caption and stored number stay matched. Each box is 58 to the right of the one before.
  for (int i = 0; i < 7; ++i) {
    chkDiaSemana[i] = new ui::CheckBox(this, std::string("chkDiaSemana") + kDias[i], cgDiasSemana);
    chkDiaSemana[i]->SetCaption(kDias[i]);
    chkDiaSemana[i]->SetBounds(8 + i * 58, 18, 54, 17);
    chkDiaSemana[i]->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::DiaSemanaClick);
  }
  DBCHK_CobrarFrete = caixa(tsFrete, "DBCHK_CobrarFrete", "COBRAR_FRETE_VENDA", "Cobrar Frete Venda", 8, 10, 200);
  rotulo(tsFrete, "lbModalidadeFrete", "Modalidade Frete", 8, 36);
  cbModalidadeFrete = new ui::DBLookupComboBox(this, "cbModalidadeFrete", tsFrete);
  cbModalidadeFrete->SetBounds(8, 52, 420, 21);
  cbModalidadeFrete->SetField(ui::BindField(&dsCliente, "CODIGO_MODALIDADE_FRETE"));

  // --- events ---
  b_tipo_tabela->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::b_tipo_tabelaClick);
  DBETIPOTAB->OnExit = ui::Handler(this, &TF_Entidade2_Cliente::DBETIPOTABExit);
  b_cad_tipo_tabela->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::b_cad_tipo_tabelaClick);
  b_TipoFaturamento->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::b_TipoFaturamentoClick);
  dbeTipoFaturamento->OnExit = ui::Handler(this, &TF_Entidade2_Cliente::dbeTipoFaturamentoExit);
  btnArquivoExportarFaturamento->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::btnArquivoExportarFaturamentoClick);
  edtArquivoExportarFaturamento->OnExit = ui::Handler(this, &TF_Entidade2_Cliente::edtArquivoExportarFaturamentoExit);
  Btn_LayoutEtiqueta->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::Btn_LayoutEtiquetaClick);
  DBE_LayoutEtiqueta->OnExit = ui::Handler(this, &TF_Entidade2_Cliente::DBE_LayoutEtiquetaExit);
  b_formaAnaliseCredito->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::b_formaAnaliseCreditoClick);
  DBEditFormaAnaliseCredito->OnExit = ui::Handler(this, &TF_Entidade2_Cliente::DBEditFormaAnaliseCreditoExit);
  btn_LayoutExpedicao->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::btn_LayoutExpedicaoClick);
  DBEdit_LayoutExpedicao->OnExit = ui::Handler(this, &TF_Entidade2_Cliente::DBEdit_LayoutExpedicaoExit);
  // One key handler serves the six code boxes; it finds the search button from the sender. A box
  // added to this list also needs its pair in PreferenciaKeyDown, or F3 will do nothing there.
  for (ui::DBEdit* e : {DBETIPOTAB, dbeTipoFaturamento, edtArquivoExportarFaturamento, DBE_LayoutEtiqueta,
                        DBEditFormaAnaliseCredito, DBEdit_LayoutExpedicao})
    e->OnKeyDown = [this](ui::Component* s, int& key, int shift) { PreferenciaKeyDown(s, key, shift); };
  DBCHK_enviaemail->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::DBCHK_enviaemailClick);
  DBCkB_Calcula_Icmsst_Antecipado->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::DBCkB_Calcula_Icmsst_AntecipadoClick);
  chkDiasFixos->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::chkDiasFixosClick);
  rdgTipoMes->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::rdgTipoMesClick);
  edtDiasPermitidos->OnKeyPress = ui::KeyHandler(this, &TF_Entidade2_Cliente::edtDiasPermitidosKeyPress);
  // The three buttons share a handler that compares the sender: SpeedButton12 modifies,
  // SpeedButton13 deletes and anything else adds a row. Double click and menu items press the
  // buttons, so they arrive there with the right sender.
  for (ui::SpeedButton* b : {SpeedButton11, SpeedButton12, SpeedButton13})
    b->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::SpeedButto11Click);
  DBGrid7->OnDblClick = [this](ui::Component*) {
    if (SpeedButton12->Enabled()) SpeedButton12->Click();
  };
  for (ui::SpeedButton* b : {SpeedButton7, SpeedButton9, SpeedButton10})
    b->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::SpeedButton7Click);
  DBGrid6->OnDblClick = [this](ui::Component*) {
    if (SpeedButton9->Enabled()) SpeedButton9->Click();
  };
  B_AdicionaCategoria->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::B_AdicionaCategoriaClick);
  B_ModificaCategoria->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::B_ModificaCategoriaClick);
  B_ExcluiCategoria->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::B_ExcluiCategoriaClick);
  DBGrid14->OnDblClick = [this](ui::Component*) {
    if (B_ModificaCategoria->Enabled()) B_ModificaCategoria->Click();
  };
  btnAdicionaTabelaPreco->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::btnAdicionaTabelaPrecoClick);
  btnExcluiTabelaPreco->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::btnExcluiTabelaPrecoClick);
  // The price-table grid gets its editable state when its page is opened, so the change event has
  // to stay connected.
  PgCtrl_Preferencias->OnChange = ui::Handler(this, &TF_Entidade2_Cliente::PgCtrl_PreferenciasChange);
  B_AdicionaEtiqueta->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::B_AdicionaEtiquetaClick);
  B_ExcluiEtiqueta->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::B_ExcluiEtiquetaClick);
  B_Adiciona_linha->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::B_Adiciona_linhaClick);
  b_modifica_linha->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::b_modifica_linhaClick);
  B_Exclui_Linha->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::B_Exclui_LinhaClick);
  DBGrid_Linha->OnDblClick = [this](ui::Component*) {
    if (b_modifica_linha->Enabled()) b_modifica_linha->Click();
  };
  B_AddCNAE->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::B_AddCNAEClick);
  // Grid menus: an item presses its button only while the button is enabled,
  // so a read-only form leaves the keys dead as well.
  auto menu = [this](ui::GridView* grade, const char* nome) {
    auto* m = new ui::PopupMenu(this, nome);
    grade->SetPopupMenu(m);
    return m;
  };
  auto item = [this](ui::PopupMenu* m, const char* nome, const char* legenda, const char* atalho,
                     ui::SpeedButton* botao) {
    auto* i = AddMenuItem(*this, m, nome, legenda, atalho);
    // The button is captured by value when the item is built, so the buttons must exist before the
    // menus are made.
    i->OnClick = [botao](ui::Component*) {
      if (botao->Enabled()) botao->Click();
    };
    return i;
  };
  PopupMenuEspecie = menu(DBGrid7, "PopupMenuEspecie");
  MenuItem1 = item(PopupMenuEspecie, "MenuItem1", "Adiciona", "Ins", SpeedButton11);
  MenuItem2 = item(PopupMenuEspecie, "MenuItem2", "Modifica", "Enter", SpeedButton12);
  MenuItem3 = item(PopupMenuEspecie, "MenuItem3", "Exclui", "Ctrl+Del", SpeedButton13);
  PopupMenuInstrucao = menu(DBGrid6, "PopupMenuInstrucao");
  Adiciona3 = item(PopupMenuInstrucao, "Adiciona3", "Adiciona", "Ins", SpeedButton7);
  Modifica3 = item(PopupMenuInstrucao, "Modifica3", "Modifica", "Enter", SpeedButton9);
  Exclui3 = item(PopupMenuInstrucao, "Exclui3", "Exclui", "Ctrl+Del", SpeedButton10);
  PopupMenuCategoria = menu(DBGrid14, "PopupMenuCategoria");
  MenuItem13 = item(PopupMenuCategoria, "MenuItem13", "Adiciona", "Ins", B_AdicionaCategoria);
  MenuItem14 = item(PopupMenuCategoria, "MenuItem14", "Exclui", "Ctrl+Del", B_ExcluiCategoria);
  PopupMenuEtiqueta = menu(DBGrid_Etiqueta, "PopupMenuEtiqueta");
  Adiciona7 = item(PopupMenuEtiqueta, "Adiciona7", "Adiciona", "Ins", B_AdicionaEtiqueta);
  Exclui8 = item(PopupMenuEtiqueta, "Exclui8", "Exclui", "Ctrl+Del", B_ExcluiEtiqueta);
  PopupMenuLinha = menu(DBGrid_Linha, "PopupMenuLinha");
  Adiciona6 = item(PopupMenuLinha, "Adiciona6", "Adiciona", "Ins", B_Adiciona_linha);
  Modifica10 = item(PopupMenuLinha, "Modifica10", "Modifica", "", b_modifica_linha);
  Exclui6 = item(PopupMenuLinha, "Exclui6", "Exclui", "Ctrl+Del", B_Exclui_Linha);
  // A column title sorts the list by that column.
  for (ui::GridView* g : std::initializer_list<ui::GridView*>{DBGrid7, DBGrid6, DBGrid14, DBGrid_Linha})
    g->OnTitleClick = [this](ui::GridView* grade, ui::GridColumn* coluna) {
      // Grid and column are captured as pointers, and the sorting itself runs through ui::Dispatch
      // rather than directly in the title click.
      ui::Dispatch(this, [grade, coluna] { OrdenaGradeConsulta(*grade, *coluna); });
    };
  B_ExcluiCNAE->OnClick = ui::Handler(this, &TF_Entidade2_Cliente::B_ExcluiCNAEClick);
}

void TF_Entidade2_Cliente::ReabreLista(db::Query& q, const char* parametro) {
  // With no client row, or with a row that has no code yet, the parameter becomes 0. The query
  // still opens, so the buttons and grids can ask it for IsEmpty without meeting a closed query.
  const db::Value codigo = qryCliente.IsEmpty() ? db::Value(0) : C("CODIGO_CLIENTE").Value();
  // The query is closed before the parameter changes, so the following Open runs the SELECT again
  // with the new client. Changes in the cache that were not applied do not survive this.
  q.Close();
  if (parametro) q.ParamByName(parametro).SetValue(codigo.IsNull() ? db::Value(0) : codigo);
  q.Open();
}

void TF_Entidade2_Cliente::AbrePreferencias(const db::Value&) {
  // The lists are opened for the current row of qryCliente, and the argument is not used. The
  // client query has to be open and on the right row before this runs.
  for (db::Query* q : {&Q_Categoria_Pedido_Cliente, &Q_TabelaPreco, &Q_Modelo_Etiqueta, &Q_Cliente_Linha,
                       &Q_ParametroConta, &Q_CategoriaSaida})
    ReabreLista(*q, "CODIGO_CLIENTE");
  ReabreLista(Q_CNAECliente, nullptr);
  // The freight list does not depend on the client, so it is read once and kept while the form
  // moves between clients.
  if (!Q_ModalidadeFrete.Active()) Q_ModalidadeFrete.Open();
}

void TF_Entidade2_Cliente::GravaJa(db::Query& q) {
  db::Database& base = DataModule_Library->Database1;
  // The method opens a transaction only when none is running. Inside a larger one it just applies
  // the changes and leaves commit or rollback to whoever started it.
  const bool propria = !base.InTransaction();
  if (propria) base.StartTransaction();
  try {
    q.ApplyUpdates();
    if (propria) base.Commit();
  } catch (...) {
    // The state is asked again because the failure may already have ended the transaction. The
    // exception goes on to the caller, so code after a GravaJa call runs only when the write
    // worked.
    if (propria && base.InTransaction()) base.Rollback();
    throw;
  }
  // The cache is cleared only after the write succeeded. On a failure this line is skipped, and
  // the pending changes are still in the query.
  q.CommitUpdates();
}

// The enabled states the show gives this tab (only for a client row this form may change).
void TF_Entidade2_Cliente::MostraPreferencias() {
  std::vector<ui::DBLookupComboBox::Entry> modalidades;
  // The entries are copied out of the query into the combo box, so the query must be open here;
  // AbrePreferencias sees to that.
  for (Q_ModalidadeFrete.First(); !Q_ModalidadeFrete.Eof(); Q_ModalidadeFrete.Next())
    modalidades.push_back({Q_ModalidadeFrete.FieldByName("CODIGO_MODALIDADE_FRETE").AsString(),
                           Q_ModalidadeFrete.FieldByName("DESCRICAO").AsString()});
  cbModalidadeFrete->SetList(modalidades);
  cxDBCB_HorarioRecebimento->SetItems(HorariosRecebimento);
  cxDBCB_HorarioRecebimento->Refresh();
  MostraDiasSemana();
  // Tells whether the client's type imposes the standard price tables. A client without a type
  // gives false, and MAX with NVL turns a type that is not found, or one with an empty flag, into
  // 0. The price-table buttons and grid all read this value.
  V_UtilizaTabelaPrecoPadrao =
      !C("SEQUENCIAL_TIPO_CLIENTE").IsNull() &&
      Sessao()
              .QueryValue("SELECT NVL(MAX(UTILIZA_TABELA_PRECO_PADRAO), 0) FROM TALVO_FIN.TIPO_CLIENTE"
                          " WHERE SEQUENCIAL_TIPO_CLIENTE = :T",
                          {{"T", C("SEQUENCIAL_TIPO_CLIENTE").Value()}})
              .AsInteger() == 1;
  // What comes before this line is display and runs for each client. What follows changes enabled
  // states, and on a form that is only being read it would open controls that should stay locked.
  if (!B_Grava->Enabled() && !ClienteEditando()) return;
  if (C("ORIGEM").AsString() != "C" || Entidade().FieldByName("ATIVA").AsInteger() == 0) return;
  // A client already included in telemarketing cannot be taken out here: with the flag at 1 the
  // box is disabled, with any other value it can be ticked.
  DBCHK_Telemarketing->SetEnabled(C("INCLUIR_TELEMARKETING").AsInteger() != 1);
  // With the setting at 1 the flag is worked out from the CNAE codes by AtualizaConsumidorFinal,
  // so a value ticked by hand would be overwritten; the box is therefore locked.
  DBCHK_ConsumidorFinal->SetEnabled(LeConfiguracao("ATUALIZA_CONSUMIDOR_FINAL").AsInteger() != 1);
  const bool terceiros = LeConfiguracao("ANALISE_CREDITO_TERCEIROS").AsInteger() != 0;
  DBEditFormaAnaliseCredito->SetEnabled(terceiros);
  b_formaAnaliseCredito->SetEnabled(terceiros);
  // The dependent controls are set from the stored values, because showing a row must not wait for
  // the user to click the boxes that normally drive them.
  HabilitaLayoutExpedicao(C("ENVIAR_ARQUIVO_EXPEDICAO_EMAIL").AsInteger() == 1);
  HabilitaMotivoIcmsSt(C("CALCULA_ICMSST_ANTECIPADO").AsInteger() == 1);
  // Running the click handler by hand also runs rdgTipoMesClick, so the whole group for fixed days
  // matches the row just shown.
  chkDiasFixosClick(chkDiasFixos);
}

// --- codes ---------------------------------------------------------------------------------

void TF_Entidade2_Cliente::PreferenciaKeyDown(ui::Component* sender, int& key, int) {
  if (key != Qt::Key_F3) return;
  // Pairs each code box with its search button; any other sender gives null and the key is left
  // for others to handle.
  ui::SpeedButton* b = sender == DBETIPOTAB                      ? b_tipo_tabela
                       : sender == dbeTipoFaturamento            ? b_TipoFaturamento
                       : sender == edtArquivoExportarFaturamento ? btnArquivoExportarFaturamento
                       : sender == DBE_LayoutEtiqueta            ? Btn_LayoutEtiqueta
                       : sender == DBEditFormaAnaliseCredito     ? b_formaAnaliseCredito
                       : sender == DBEdit_LayoutExpedicao        ? btn_LayoutExpedicao
                                                                 : nullptr;
  if (!b) return;
  // Only the price-table type's search waits for its button.
  if (b == b_tipo_tabela && !b->Enabled()) return;
  key = 0;
  // The handler is called directly and not through Click, so a disabled button does not stop it.
  // For that reason the handlers of the credit-analysis and dispatch-layout buttons test Enabled
  // themselves.
  ui::Dispatch(this, [b] { b->OnClick(b); });
}

void TF_Entidade2_Cliente::b_tipo_tabelaClick(ui::Component*) {
  Foca(DBETIPOTAB);
  // The code is the second column of the SELECT, which is what the argument 2 asks for. Escolhe
  // writes it into the client row and runs the same exit rule as typing does, so the description
  // follows in both cases.
  Escolhe(*this,
          PesquisaPorPalavra(GetApplication(), "SELECT /*PRG#4358*/ DESCRICAO \"Descrição\", ID_TIPO_TABELA \"Código\""
                          " FROM TALVO_VEN.TIPO_TABELA WHERE (DESCRICAO LIKE :wordsearch)",
                          2),
          "ID_TIPO_TABELA", DBETIPOTAB, &TF_Entidade2_Cliente::DBETIPOTABExit);
}

void TF_Entidade2_Cliente::DBETIPOTABExit(ui::Component*) {
  // Leaving the box while the client is only being viewed must not write anything, because setting
  // a field needs an edit under way.
  if (!ClienteEditando() || Vazio(C("ID_TIPO_TABELA").AsString())) return;
  C("DESCRICAO_TIPO_TABELA")
      .SetValue(BuscaCampo("TALVO_VEN.TIPO_TABELA", "DESCRICAO", "ID_TIPO_TABELA", C("ID_TIPO_TABELA").Value()));
}

void TF_Entidade2_Cliente::b_cad_tipo_tabelaClick(ui::Component*) {
  auto* f = ui::Form::Create<TF_Tipo_Tabela>(GetApplication());
  // The registration form is made for this one use and freed when the block ends, also if
  // ShowModal fails with an exception.
  Libera libera{f};
  f->ShowModal();
}

void TF_Entidade2_Cliente::b_TipoFaturamentoClick(ui::Component*) {
  Foca(dbeTipoFaturamento);
  Escolhe(*this,
          PesquisaPorPalavra(GetApplication(), "SELECT /*PRG#4358*/ DESCRICAO \"Descrição\", ID_TIPO_FATURAMENTO \"Código\""
                          " FROM TALVO_VEN.TIPO_FATURAMENTO WHERE (DESCRICAO LIKE :wordsearch)",
                          2),
          "ID_TIPO_FATURAMENTO", dbeTipoFaturamento, &TF_Entidade2_Cliente::dbeTipoFaturamentoExit);
}

void TF_Entidade2_Cliente::dbeTipoFaturamentoExit(ui::Component*) {
  if (!ClienteEditando() || Vazio(C("ID_TIPO_FATURAMENTO").AsString())) return;
  C("DESCRICAO_TIPO_FATURAMENTO")
      .SetValue(
          BuscaCampo("TALVO_VEN.TIPO_FATURAMENTO", "DESCRICAO", "ID_TIPO_FATURAMENTO", C("ID_TIPO_FATURAMENTO").Value()));
}

void TF_Entidade2_Cliente::btnArquivoExportarFaturamentoClick(ui::Component*) {
  Foca(edtArquivoExportarFaturamento);
  // Here the code is the first column, unlike in the word searches above, and it is the value
  // written into ID_ARQUIVO_FATURAMENTO.
  Escolhe(*this,
          PesquisaGlobal5(GetApplication())
              .Open("SELECT /*PRG#4358*/ ID_ARQUIVO_FATURAMENTO \"Código\", DESCRICAO \"Descrição\""
                    " FROM TALVO_VEN.ARQUIVO_FATURAMENTO ORDER BY DESCRICAO",
                    1, 1, 2, pgWordSearch, ""),
          "ID_ARQUIVO_FATURAMENTO", edtArquivoExportarFaturamento,
          &TF_Entidade2_Cliente::edtArquivoExportarFaturamentoExit);
}

void TF_Entidade2_Cliente::edtArquivoExportarFaturamentoExit(ui::Component*) {
  if (!ClienteEditando()) return;
  // The test reads the text of the box. Emptying it also clears the description, so the name of
  // the former file does not stay beside an empty code.
  if (Vazio(edtArquivoExportarFaturamento->Text())) {
    C("DESCRICAO_ARQUIVO_FATURAMENTO").Clear();
    return;
  }
  C("DESCRICAO_ARQUIVO_FATURAMENTO")
      .SetValue(BuscaCampo("TALVO_VEN.ARQUIVO_FATURAMENTO", "DESCRICAO", "ID_ARQUIVO_FATURAMENTO",
                           C("ID_ARQUIVO_FATURAMENTO").Value()));
}

void TF_Entidade2_Cliente::Btn_LayoutEtiquetaClick(ui::Component*) {
  Foca(DBE_LayoutEtiqueta);
  Escolhe(*this,
          PesquisaGlobal5(GetApplication())
              .Open("SELECT /*PRG#4358*/ ID_LAYOUT_EXP \"Código\", DESCRICAO \"Descrição\" FROM TALVO_VEN.LAYOUT_EXP"
                    " WHERE ATIVO = 1 ORDER BY DESCRICAO",
                    1, 1, 2, pgWordSearch, ""),
          "LAYOUT_ETQ_CLIENTE_EXPEDICAO", DBE_LayoutEtiqueta, &TF_Entidade2_Cliente::DBE_LayoutEtiquetaExit);
}

void TF_Entidade2_Cliente::DBE_LayoutEtiquetaExit(ui::Component*) {
  if (!ClienteEditando()) return;
  const std::string digitado = Trim(DBE_LayoutEtiqueta->Text());
  if (digitado.empty()) {
    C("LAYOUT_ETQ_CLIENTE_DESCRICAO").Clear();
    return;
  }
  // One query answers both questions: no row means that the layout does not exist, and 0 in the
  // second column means that it is inactive. An empty ATIVO counts as inactive.
  auto q = Sessao().Prepare("SELECT DESCRICAO, NVL(ATIVO, 0) FROM TALVO_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = :ID");
  q.Bind("ID", C("LAYOUT_ETQ_CLIENTE_EXPEDICAO").Value());
  std::string erro;
  if (!q.Step())
    erro = "Layout (" + digitado + ") inexistente! Por favor, verifique!";
  else if (q.Column(1).AsInteger() == 0)
    erro = "O Layout (" + digitado + ") encontra-se inativo! Por favor, verifique! ";
  if (!erro.empty()) {
    ui::MessageDlg(erro, ui::mtError, ui::mbOK);
    // The description is cleared but the wrong code stays in its box, with the focus on it, for
    // the user to correct. Abort ends the action that made the box lose the focus.
    C("LAYOUT_ETQ_CLIENTE_DESCRICAO").Clear();
    Foca(DBE_LayoutEtiqueta);
    ui::Abort();
  }
  // Reads the row fetched by the Step above; a second Step before this line would move off it.
  C("LAYOUT_ETQ_CLIENTE_DESCRICAO").SetValue(q.Column(0));
}

void TF_Entidade2_Cliente::b_formaAnaliseCreditoClick(ui::Component*) {
  // F3 reaches this handler without passing through the button, so the disabled state has to be
  // tested here. The button is disabled when credit analysis by third parties is not configured.
  if (!b_formaAnaliseCredito->Enabled()) return;
  Foca(DBEditFormaAnaliseCredito);
  Escolhe(*this,
          PesquisaGlobal5(GetApplication())
              .Open("SELECT /*PRG#4358*/ ID_TIPO_ANALISE_CREDITO \"Código\", DESCRICAO \"Descrição\""
                    " FROM TALVO_FIN.TIPO_ANALISE_CREDITO ORDER BY ID_TIPO_ANALISE_CREDITO",
                    1, 1, 2, pgWordSearch, ""),
          "FORMA_ANALISE_CREDITO", DBEditFormaAnaliseCredito, &TF_Entidade2_Cliente::DBEditFormaAnaliseCreditoExit);
}

void TF_Entidade2_Cliente::DBEditFormaAnaliseCreditoExit(ui::Component*) {
  if (!ClienteEditando()) return;
  // An emptied box clears the description and ends here; the table is searched only for a code
  // that was given.
  if (Vazio(DBEditFormaAnaliseCredito->Text())) {
    C("DESC_FORMA_ANALISE_CREDITO").Clear();
    return;
  }
  C("DESC_FORMA_ANALISE_CREDITO")
      .SetValue(BuscaCampo("TALVO_FIN.TIPO_ANALISE_CREDITO", "DESCRICAO", "ID_TIPO_ANALISE_CREDITO",
                           C("FORMA_ANALISE_CREDITO").Value()));
}

void TF_Entidade2_Cliente::btn_LayoutExpedicaoClick(ui::Component*) {
  // Needed for F3, which calls this handler directly: the layout may be chosen only while sending
  // the dispatch file by e-mail is ticked.
  if (!btn_LayoutExpedicao->Enabled()) return;
  Foca(DBEdit_LayoutExpedicao);
  Escolhe(*this,
          PesquisaGlobal5(GetApplication())
              .Open("SELECT /*PRG#4358*/ ID_LAYOUT_ARQUIVO_EXP_REC \"Código\", DESCRICAO \"Descrição\""
                    " FROM TALVO_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE EXPEDICAO = 1 AND ATIVO = 1 ORDER BY DESCRICAO",
                    1, 1, 2, pgWordSearch, ""),
          "ID_LAYOUT_ARQUIVO_EXP_REC", DBEdit_LayoutExpedicao, &TF_Entidade2_Cliente::DBEdit_LayoutExpedicaoExit);
}

void TF_Entidade2_Cliente::DBEdit_LayoutExpedicaoExit(ui::Component*) {
  if (!ClienteEditando()) return;
  if (Vazio(DBEdit_LayoutExpedicao->Text())) {
    C("DESCRICAO_LAYOUT").Clear();
    return;
  }
  const db::Value id = C("ID_LAYOUT_ARQUIVO_EXP_REC").Value();
  const db::Value descricao = BuscaCampo("TALVO_VEN.LAYOUT_ARQUIVO_EXP_REC", "DESCRICAO", "ID_LAYOUT_ARQUIVO_EXP_REC", id);
  C("DESCRICAO_LAYOUT").SetValue(descricao);
  // A code without a description counts as unknown. The code is cleared as well, unlike in
  // DBE_LayoutEtiquetaExit, so the row does not keep a layout that cannot be used.
  if (descricao.IsNull() || Vazio(descricao.AsString())) {
    Foca(DBEdit_LayoutExpedicao);
    ui::MessageDlg("O Layout Arquivo escolhido não existe ou ainda não foi cadastrado!", ui::mtError, ui::mbOK);
    C("ID_LAYOUT_ARQUIVO_EXP_REC").Clear();
    ui::Abort();
  }
  // The CASE tests in order, so an inactive layout that is also not for dispatch gives A and the
  // user sees the message about inactivity. A layout that passes both tests gives null and is
  // accepted.
  const db::Value situacao = Sessao().QueryValue(
      "SELECT CASE WHEN NVL(ATIVO, 0) = 0 THEN 'A' WHEN NVL(EXPEDICAO, 0) = 0 THEN 'B' END"
      " FROM TALVO_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :ID",
      {{"ID", id}});
  const std::string s = situacao.IsNull() ? "" : situacao.AsString();
  if (s != "A" && s != "B") return;
  Foca(DBEdit_LayoutExpedicao);
  ui::MessageDlg(s == "A" ? "O Layout Arquivo escolhido não está Ativo!  Por favor, verifique o Cadastro de Layout "
                            "Arquivo Expedição/Recepção!"
                          : "O Layout Arquivo escolhido não é do Tipo \"Expedição\"!  Por favor, verifique o Cadastro "
                            "de Layout Arquivo Expedição/Recepção!",
                 ui::mtError, ui::mbOK);
  // Code and description are both cleared before the Abort, so neither is left in the row when the
  // check fails.
  C("ID_LAYOUT_ARQUIVO_EXP_REC").Clear();
  C("DESCRICAO_LAYOUT").Clear();
  ui::Abort();
}

// --- switches, fixed days ---------------------------------------------------------------------

void TF_Entidade2_Cliente::HabilitaLayoutExpedicao(bool habilitar) {
  // The colour follows the enabled state so that a locked box looks locked, and the search button
  // copies the state from the box. The stored code is not changed by this.
  DBEdit_LayoutExpedicao->SetEnabled(habilitar);
  DBEdit_LayoutExpedicao->SetColor(habilitar ? QColor(Qt::white) : ui::ReadOnlyColor());
  btn_LayoutExpedicao->SetEnabled(DBEdit_LayoutExpedicao->Enabled());
}

void TF_Entidade2_Cliente::HabilitaMotivoIcmsSt(bool habilitar) { RdG_MotivoAntecipacaoICMSST->SetEnabled(habilitar); }

void TF_Entidade2_Cliente::DBCHK_enviaemailClick(ui::Component*) {
  // The click follows what the user ticked now, while MostraPreferencias sets the same state from
  // the stored value when a client is shown.
  HabilitaLayoutExpedicao(DBCHK_enviaemail->Checked());
}

void TF_Entidade2_Cliente::DBCkB_Calcula_Icmsst_AntecipadoClick(ui::Component*) {
  const bool marcado = DBCkB_Calcula_Icmsst_Antecipado->Checked();
  HabilitaMotivoIcmsSt(marcado);
  // The row is changed only when the box was unticked and a reason is present. Without this test a
  // mere click could put the client into edit with nothing to save.
  if (marcado || Vazio(C("MOTIVO_ICMSST_ANTECIPADO").AsString())) return;
  // The row must be in edit before the next line sets the field.
  EditaCliente();
  C("MOTIVO_ICMSST_ANTECIPADO").SetAsInteger(0);
}

void TF_Entidade2_Cliente::chkDiasFixosClick(ui::Component*) {
  // Disabling the group locks what is inside it. The call below still runs, so the inner controls
  // already have their right state when the group is opened again.
  grbDiasFixos->SetEnabled(chkDiasFixos->Checked());
  rdgTipoMesClick(rdgTipoMes);
}

void TF_Entidade2_Cliente::rdgTipoMesClick(ui::Component*) {
  // With no option chosen the index is negative and must not be used on Values. The empty text
  // then matches neither letter, and both inputs are closed.
  const std::string tipo = rdgTipoMes->ItemIndex() < 0 ? "" : rdgTipoMes->Values[rdgTipoMes->ItemIndex()];
  edtDiasPermitidos->SetEnabled(tipo == "M");
  cgDiasSemana->SetEnabled(tipo == "S");
}

bool TF_Entidade2_Cliente::TeclaDiasPermitidosAceita(char16_t key) {
  // Besides digits and the comma, the characters 8 and 13 pass, which are backspace and enter;
  // without them the user could not delete or confirm. This looks at one key at a time, not at the
  // size of the numbers.
  return (key >= u'0' && key <= u'9') || key == u',' || key == 8 || key == 13;
}

void TF_Entidade2_Cliente::edtDiasPermitidosKeyPress(ui::Component*, char16_t& key) {
  if (!TeclaDiasPermitidosAceita(key)) key = 0;
}

// Builds the stored form of the chosen week days: with Monday and Friday marked, positions 1 and 5
// give the text 1,5. With no day marked the text is empty. The days come out in rising order,
// which makes two equal choices give equal texts.
std::string TF_Entidade2_Cliente::DiasSemanaTexto(const bool marcados[7]) {
  std::string texto;
  for (int i = 0; i < 7; ++i)
    if (marcados[i]) texto += (texto.empty() ? "" : ",") + std::to_string(i);
  return texto;
}

// The inverse of DiasSemanaTexto, tolerant of odd input: from 1, 5,9,x it marks days 1 and 5,
// drops 9 as out of range and x as no number. An empty text gives one empty part, which is no
// number either, so no day is marked.
void TF_Entidade2_Cliente::DiasSemanaMarcados(const std::string& texto, bool marcados[7]) {
  for (int i = 0; i < 7; ++i) marcados[i] = false;
  for (const QString& parte : QString::fromStdString(texto).split(',')) {
    bool ok = false;
    const int i = parte.trimmed().toInt(&ok);
    if (ok && i >= 0 && i < 7) marcados[i] = true;
  }
}

void TF_Entidade2_Cliente::MostraDiasSemana() {
  bool marcados[7];
  DiasSemanaMarcados(qryCliente.Active() ? C("DIAS_SEMANA_PERMITIDOS").AsString() : "", marcados);
  for (int i = 0; i < 7; ++i) {
    // The click handler is taken off while the box is set and put back afterwards. Otherwise
    // showing a client could call DiaSemanaClick with the boxes half filled, which would write a
    // wrong list and put the row into edit.
    const auto clique = std::exchange(chkDiaSemana[i]->OnClick, nullptr);
    chkDiaSemana[i]->SetChecked(marcados[i]);
    chkDiaSemana[i]->OnClick = clique;
  }
}

void TF_Entidade2_Cliente::DiaSemanaClick(ui::Component*) {
  bool marcados[7];
  for (int i = 0; i < 7; ++i) marcados[i] = chkDiaSemana[i]->Checked();
  const std::string texto = DiasSemanaTexto(marcados);
  // The whole list is rebuilt from the seven boxes and compared with the stored text, so a click
  // that changes nothing does not open the client for editing.
  if (texto == C("DIAS_SEMANA_PERMITIDOS").AsString()) return;
  EditaCliente();
  if (texto.empty())
    C("DIAS_SEMANA_PERMITIDOS").Clear();
  else
    C("DIAS_SEMANA_PERMITIDOS").SetAsString(texto);
}

// --- billing species and collection instructions ---------------------------------------------

void TF_Entidade2_Cliente::SpeedButto11Click(ui::Component* sender) {
  // The method goes on while at least one of the three buttons is enabled; it does not look at the
  // one pressed. The double click and the menu items test their own button before pressing it.
  if (!SpeedButton11->Enabled() && !SpeedButton12->Enabled() && !SpeedButton13->Enabled()) return;
  // Saving the client reads its lists again: the row the user chose stays current.
  const db::Value escolhida =
      Q_Especie_Cobranca.IsEmpty() ? db::Value() : Q_Especie_Cobranca.FieldByName("ID_ESPECIE_COBRANCA_CLIENTE").Value();
  // Puts the list back on the chosen row when the block ends, whether by a return or at its end.
  // Locate runs only in browse state, because moving off a row that is being edited would disturb
  // that edit. A null key means that the list was empty and there is nothing to find.
  struct Volta {
    db::Query& q;
    db::Value v;
    ~Volta() {
      if (!v.IsNull() && q.Active() && q.State() == db::DataSetState::Browse) q.Locate("ID_ESPECIE_COBRANCA_CLIENTE", v);
    }
  };
  if (ClienteEditando()) {
    Volta volta{Q_Especie_Cobranca, escolhida};
    const bool novo = qryCliente.State() == db::DataSetState::Insert;
    const bool cepOk = ValidaCEPCobranca(C("CEP_COBRANCA").AsString());
    // A foreign client being created may go on without a valid billing postal code, but the CNPJ
    // check applies to it too. A stored client that fails a check is not saved here, yet the
    // dialog still opens, since its key exists.
    const bool grava = (cepOk || (TipoEntidade() == "E" && novo)) && ValidaCNPJMatriz();
    // A client never stored has no key yet: its species would point at no client.
    if (!grava && novo) return;
    if (grava) {
      // A failed save stops a new client only; a stored one goes on to the dialog. EditaCliente
      // then puts the client back into edit, so the user can continue with the other fields after
      // the save.
      if (!GravaAntesDoFilho() && novo) return;
      EditaCliente();
    }
  }
  auto* f = ui::Form::Create<TF_Entidade2_Cliente_Detalhe_Especie_Cobranca>(this);
  // The dialog is freed at the end of the method, also when the user refuses the deletion and the
  // method returns early.
  Libera libera{f};
  f->Liga(Q_Especie_Cobranca);
  try {
    if (sender == SpeedButton12) {
      if (!Q_Especie_Cobranca.IsEmpty()) f->AlteraRegistro(Q_Especie_Cobranca);
    } else if (sender == SpeedButton13) {
      if (Q_Especie_Cobranca.IsEmpty()) return;
      if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
      Q_Especie_Cobranca.Delete();
      // The deletion is written immediately and does not wait for the client to be saved.
      GravaJa(Q_Especie_Cobranca);
    } else {
      f->NovoRegistro(Q_Especie_Cobranca);
    }
  } catch (const ui::EAbort&) {
    // The dialog or a check has shown its message.
  }
}

void TF_Entidade2_Cliente::Q_Especie_CobrancaBeforePost(db::DataSet& ds) {
  const bool padrao = ds.FieldByName("PADRAO").AsInteger() == 1;
  // Null or any value other than 1 is stored as 0, so the column holds just 0 or 1 after a post.
  if (!padrao) ds.FieldByName("PADRAO").SetAsInteger(0);
  ds.FieldByName("DESCRICAO_PADRAO").SetAsString(padrao ? "Sim" : "Não");
  auto especie = BuscaRegistro("TALVO_FIN.ESPECIE_COBRANCA", "DESCRICAO, PERMITE_PADRAO", "ID_ESPECIE_COBRANCA",
                               ds.FieldByName("ID_ESPECIE_COBRANCA").Value());
  // The permission matters only for a species marked as default, so other rows pass without it. A
  // species that is not found passes as well.
  if (!especie || !padrao) return;
  const db::Value permite = especie->ParamByName("PERMITE_PADRAO").Value();
  // Only an explicit 0 forbids the use as default; a null or blank permission lets it through. A
  // species with PERMITE_PADRAO at 0 and PADRAO at 1 gets the message and the post is stopped.
  if (permite.IsNull() || Vazio(permite.AsString()) || permite.AsInteger() != 0) return;
  ui::MessageDlg("A Espécie de cobrança " + ds.FieldByName("ID_ESPECIE_COBRANCA").AsString() + " - " +
                     especie->ParamByName("DESCRICAO").Value().AsString() +
                     ", não possui permissão para ser utilizada como padrão! Por favor, verifique!",
                 ui::mtError, ui::mbOK);
  ui::Abort();
}

void TF_Entidade2_Cliente::Q_Especie_CobrancaAfterPost(db::DataSet& ds) {
  // The count needs the row already in the list, so it runs after the post. On a second default
  // the row goes back into edit and Abort stops the caller, which leaves the user on the row to
  // correct it.
  if (ValidaEspeciePadrao()) return;
  ds.Edit();
  ui::Abort();
}

bool TF_Entidade2_Cliente::ValidaEspeciePadrao() {
  db::Query& q = Q_Especie_Cobranca;
  // The loop moves the cursor of the same query the grid shows, so the current species is
  // remembered first and found again after the loop.
  const db::Value atual = q.FieldByName("ID_ESPECIE_COBRANCA").Value();
  int padroes = 0;
  bool ok = true;
  for (q.First(); !q.Eof(); q.Next()) {
    if (q.FieldByName("PADRAO").AsInteger() == 1) ++padroes;
    // The second default settles the answer, so the loop stops there. A list with no default at
    // all is accepted.
    if (padroes > 1) {
      ok = false;
      break;
    }
  }
  q.Locate("ID_ESPECIE_COBRANCA", atual);
  if (!ok)
    ui::MessageDlg("ATENÇÃO: É permitido informar apenas 1 (uma) Espécie de Cobrança como padrão! Por favor verifique.",
                   ui::mtWarning, ui::mbOK);
  return ok;
}

void TF_Entidade2_Cliente::SpeedButton7Click(ui::Component* sender) {
  if (!SpeedButton7->Enabled() && !SpeedButton9->Enabled() && !SpeedButton10->Enabled()) return;
  {
    // Saving the client reads its lists again: the row the user chose stays current.
    const db::Value escolhida =
        Q_Instrucao_Cliente.IsEmpty() ? db::Value() : Q_Instrucao_Cliente.FieldByName("ID_INSTRUCAO_CLIENTE").Value();
    // The client has to be saved first, since the instruction points at it. Here a failed save
    // ends the action for new and stored clients alike.
    if (ClienteEditando() && !GravaAntesDoFilho()) return;
    if (!escolhida.IsNull()) Q_Instrucao_Cliente.Locate("ID_INSTRUCAO_CLIENTE", escolhida);
  }
  // Saving ends the edit of the client, so it is opened again before the dialog appears.
  EditaCliente();
  auto* f = ui::Form::Create<TF_Entidade2_Cliente_Itens_Instrucao_Cobranca>(this);
  Libera libera{f};
  f->Liga(Q_Instrucao_Cliente);
  try {
    if (sender == SpeedButton9) {
      // On an empty list there is no row to modify, and the method ends without opening the
      // dialog.
      if (!Q_Instrucao_Cliente.IsEmpty()) f->AlteraRegistro(Q_Instrucao_Cliente);
    } else if (sender == SpeedButton10) {
      if (Q_Instrucao_Cliente.IsEmpty()) return;
      if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
      Q_Instrucao_Cliente.Delete();
      GravaJa(Q_Instrucao_Cliente);
    } else {
      f->NovoRegistro(Q_Instrucao_Cliente);
    }
  } catch (const ui::EAbort&) {
  }
}

// --- order categories ---------------------------------------------------------------------------

void TF_Entidade2_Cliente::B_AdicionaCategoriaClick(ui::Component* sender) {
  // The sender is reduced to one of two buttons, so a call from any other control counts as
  // adding. The modify handler calls this method with its own button as sender.
  auto* botao = sender == B_ModificaCategoria ? B_ModificaCategoria : B_AdicionaCategoria;
  if (!botao->Enabled()) return;
  if (ClienteEditando()) GravaAntesDoFilho();
  // The global pointer is set because Q_Categoria_Pedido_ClienteBeforePost uses it to put the
  // focus on the category box when the check fails.
  F_Entidade2_ClienteCateg = ui::Form::Create<TF_Entidade2_ClienteCateg>(nullptr);
  Libera libera{F_Entidade2_ClienteCateg};
  // Local objects are destroyed in reverse order, so this one, declared after libera, clears the
  // global pointer before the form is freed. Changing the order would leave the pointer on a freed
  // form for a moment.
  struct Esquece {
    ~Esquece() { F_Entidade2_ClienteCateg = nullptr; }
  } esquece;
  F_Entidade2_ClienteCateg->Liga(Q_Categoria_Pedido_Cliente);
  try {
    if (botao == B_ModificaCategoria) {
      // Modifying needs a row; with an empty list the form is freed again without being shown.
      if (!Q_Categoria_Pedido_Cliente.IsEmpty()) F_Entidade2_ClienteCateg->AlteraRegistro(Q_Categoria_Pedido_Cliente);
    } else {
      F_Entidade2_ClienteCateg->NovoRegistro(Q_Categoria_Pedido_Cliente);
    }
  } catch (const std::exception&) {
    // The dialog and the checks have shown their messages.
  }
}

void TF_Entidade2_Cliente::B_ModificaCategoriaClick(ui::Component*) { B_AdicionaCategoriaClick(B_ModificaCategoria); }

void TF_Entidade2_Cliente::B_ExcluiCategoriaClick(ui::Component*) {
  if (!B_ExcluiCategoria->Enabled()) return;
  // A closed query is tested as well as an empty one, because the deletion works on the current
  // row.
  if (!Q_Categoria_Pedido_Cliente.Active() || Q_Categoria_Pedido_Cliente.IsEmpty()) {
    GetApplication()->MessageBox("Não existe nenhum registro para ser excluído!", ".:: Advertência ::.",
                                 ui::MB_OK | ui::MB_ICONEXCLAMATION);
    return;
  }
  F_Entidade2_ClienteCateg = ui::Form::Create<TF_Entidade2_ClienteCateg>(nullptr);
  Libera libera{F_Entidade2_ClienteCateg};
  struct Esquece {
    ~Esquece() { F_Entidade2_ClienteCateg = nullptr; }
  } esquece;
  F_Entidade2_ClienteCateg->Liga(Q_Categoria_Pedido_Cliente);
  try {
    // The deletion runs through the same dialog class, so it follows the rules of that base and
    // not the plain Delete and GravaJa used for the other lists.
    F_Entidade2_ClienteCateg->ExcluiRegistro(Q_Categoria_Pedido_Cliente, true, 0);
  } catch (const std::exception&) {
  }
}

void TF_Entidade2_Cliente::Q_Categoria_Pedido_ClienteBeforePost(db::DataSet& ds) {
  db::Field& categoria = ds.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO");
  const bool novo = ds.State() == db::DataSetState::Insert;
  // The active state is checked for a new row or a changed category only. A link to a category
  // that was deactivated later can therefore still be edited, for example to change its default
  // flag.
  if (novo || categoria.AsString() != categoria.OldValue().AsString()) {
    if (!CategoriaPedidoAtiva(categoria.AsFloat())) {
      // The post can also come from a place without the dialog, so the pointer is tested before
      // the focus moves. The Abort follows in either case.
      if (F_Entidade2_ClienteCateg && F_Entidade2_ClienteCateg->dbSequencialCateg->CanFocus())
        F_Entidade2_ClienteCateg->dbSequencialCateg->SetFocus();
      ui::Abort();
    }
  }
  // Description and the text for the default flag are display columns; they are filled here so
  // that the list shows the new values at once.
  ds.FieldByName("DESCRICAO")
      .SetValue(BuscaCampo("TALVO_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO", categoria.Value()));
  if (ds.FieldByName("DEFAULT").AsInteger() == 1)
    ds.FieldByName("DESCRICAO_DEFAULT").SetAsString("Sim");
  else
    ds.FieldByName("DESCRICAO_DEFAULT").Clear();
}

// --- price tables --------------------------------------------------------------------------------

namespace {
// Two handlers show this warning, so the text is built in one place. It names the type of the
// client, because the price tables are then kept in that type.
std::string AvisoTabelaPadrao(TF_Entidade2_Cliente& f) {
  return "Atenção! O Tipo deste cliente utiliza Tabela de Preço Padrão, favor realizar a manutenção no Tipo de "
         "Cliente  " +
         f.qryCliente.FieldByName("CODIGO_TIPO_CLIENTE").AsString() + " - " +
         f.qryCliente.FieldByName("DESCRICAO_TIPO_CLIENTE").AsString();
}
}  // namespace

void TF_Entidade2_Cliente::PgCtrl_PreferenciasChange(ui::Component*) {
  // The state is set each time the page is opened, as the flag depends on the client shown. While
  // the type imposes its tables, the default tick cannot be changed in the grid.
  if (PgCtrl_Preferencias->ActivePage() == tsTabelaPreco) DBGrid_TabelaPreco->SetEditable(!V_UtilizaTabelaPrecoPadrao);
}

void TF_Entidade2_Cliente::btnAdicionaTabelaPrecoClick(ui::Component*) {
  // Tables imposed by the type of the client cannot be added here. Abort ends the action right
  // after the warning.
  if (V_UtilizaTabelaPrecoPadrao) {
    ui::MessageDlg(AvisoTabelaPadrao(*this), ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  const int64_t empresa = EmpresaAtual();
  // With decentralised price tables each one belongs to a company. The search and the later lookup
  // by number are then both limited to the current company, so the same number in another company
  // is not taken by mistake.
  const bool descentralizada =
      !Q_ParametrosVenda.IsEmpty() && Q_ParametrosVenda.FieldByName("TABELA_PRECO_DESCENTRALIZADA").AsInteger() == 1;
  db::Params parametros{{"CODIGO_CLIENTE", C("CODIGO_CLIENTE").Value()}};
  // The parameter is added under the same condition as the text that uses it further down; the two
  // must stay together, or the query would have a parameter without a place or a place without a
  // value.
  if (descentralizada) parametros.push_back({"CODIGO_EMPRESA", db::Value(empresa)});
  const db::Value numero = PesquisaGlobal5(GetApplication())
                               .Open(std::string("SELECT /*PRG#4358*/ TP.NUMERO_TABELA \"Código\", TP.DESCRICAO \"Descrição\","
                                                 " TP.SEQUENCIAL_TABELA_PRECO \"Sequencial Tabela\""
                                                 " FROM TALVO_VEN.TABELA_PRECO TP WHERE NVL(TP.CANCELADO, 0) <> 1") +
                                         (descentralizada ? " AND TP.CODIGO_EMPRESA = :CODIGO_EMPRESA" : "") +
                                         " AND NOT EXISTS (SELECT 1 FROM TALVO_FIN.CLIENTE_TABELA_PRECO CTP"
                                         " WHERE CTP.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO"
                                         " AND CTP.CODIGO_CLIENTE = :CODIGO_CLIENTE)",
                                     1, 2, 1, pgWordSearch, "", parametros);
  if (numero.IsNull()) return;
  // The first table of a client becomes its default: an empty list gives 1, a filled one 0. This
  // has to be worked out before Append, because the new row would already count.
  const int primeira = Q_TabelaPreco.IsEmpty() ? 1 : 0;
  // The user picks a table by its number, while the link stores the sequence number, so the number
  // is translated here with the same company filter.
  const db::Value sequencial = BuscaCampo("TALVO_VEN.TABELA_PRECO", "SEQUENCIAL_TABELA_PRECO", "NUMERO_TABELA", numero,
                                          descentralizada ? "CODIGO_EMPRESA = " + std::to_string(empresa) : "");
  if (sequencial.IsNull()) return;
  Q_TabelaPreco.Append();
  Q_TabelaPreco.FieldByName("NUMERO_TABELA").SetValue(numero);
  Q_TabelaPreco.FieldByName("SEQUENCIAL_TABELA_PRECO").SetValue(sequencial);
  Q_TabelaPreco.FieldByName("PADRAO").SetAsInteger(primeira);
  // Post sets off the check for a second default and then the write to the database. The list is
  // opened again afterwards to put the new row in number order.
  Q_TabelaPreco.Post();
  ReabreLista(Q_TabelaPreco, "CODIGO_CLIENTE");
}

void TF_Entidade2_Cliente::Q_TabelaPrecoBeforePost(db::DataSet& ds) {
  if (ds.FieldByName("PADRAO").AsInteger() != 1) return;
  // Counts the other default rows of the client in the database and leaves out the row being
  // posted, so saving an existing default again is allowed. To move the default, the old tick has
  // to be removed first.
  const db::Value outros = Sessao().QueryValue(
      "SELECT COUNT(*) FROM TALVO_FIN.CLIENTE_TABELA_PRECO WHERE CODIGO_CLIENTE = :C AND PADRAO = 1"
      " AND ID_CLIENTE_TABELA_PRECO <> :ID",
      {{"C", ds.FieldByName("CODIGO_CLIENTE").Value()}, {"ID", ds.FieldByName("ID_CLIENTE_TABELA_PRECO").Value()}});
  if (outros.AsInteger() == 0) return;
  ui::MessageDlg("Atenção! Marque somente uma tabela de preço como padrão!", ui::mtWarning, ui::mbOK);
  ui::Abort();
}

void TF_Entidade2_Cliente::btnExcluiTabelaPrecoClick(ui::Component*) {
  if (V_UtilizaTabelaPrecoPadrao) {
    ui::MessageDlg(AvisoTabelaPadrao(*this), ui::mtWarning, ui::mbOK);
    ui::Abort();
  }
  if (!Q_TabelaPreco.IsEmpty() &&
      ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
    Q_TabelaPreco.Delete();
    // Deleting does not pass through AfterPost, so the write that a post gets by itself has to be
    // called here.
    GravaJa(Q_TabelaPreco);
  }
  // The list is read again whether or not the user confirmed.
  ReabreLista(Q_TabelaPreco, "CODIGO_CLIENTE");
}

void TF_Entidade2_Cliente::AtualizaTabelaPrecoCliente(double codigoCliente, double sequencialTipoCliente) {
  // The list is closed first, since the database procedure below changes the rows it shows. It is
  // opened again at the end for the client given as argument, not for the current client row.
  Q_TabelaPreco.Close();
  db::Database& base = DataModule_Library->Database1;
  // The same rule as in GravaJa: a transaction already running is joined and left open, and only
  // one started here is committed or rolled back here.
  const bool propria = !base.InTransaction();
  if (propria) base.StartTransaction();
  try {
    Sessao().ExecuteWith(
        "BEGIN TALVO_FIN.PKG_TIPO_CLIENTE.ATUALIZAR_TABELA_PRECO_CLIENTE(:SEQUENCIAL_TIPO_CLIENTE, :CODIGO_CLIENTE); END;",
        {{"SEQUENCIAL_TIPO_CLIENTE", db::Value(sequencialTipoCliente)}, {"CODIGO_CLIENTE", db::Value(codigoCliente)}});
    if (propria) base.Commit();
  } catch (...) {
    if (propria && base.InTransaction()) base.Rollback();
    throw;
  }
  Q_TabelaPreco.ParamByName("CODIGO_CLIENTE").SetValue(db::Value(codigoCliente));
  Q_TabelaPreco.Open();
}

// --- label models -----------------------------------------------------------------------------

void TF_Entidade2_Cliente::B_AdicionaEtiquetaClick(ui::Component*) {
  if (!B_AdicionaEtiqueta->Enabled()) return;
  // Only a client that was not stored yet has to be saved first, because the link needs its code.
  // EditaCliente then returns the form to editing.
  if (qryCliente.State() == db::DataSetState::Insert) {
    if (!GravaAntesDoFilho()) return;
    EditaCliente();
  }
  // Offers active layouts of the label kind that the client does not have yet; the NOT EXISTS
  // keeps the same model from being offered twice. The code is the first column and is returned.
  const db::Value layout = PesquisaPorPalavra(GetApplication(),
      "SELECT /*PRG#4358*/ DISTINCT L.ID_LAYOUT_EXP \"Código\", L.DESCRICAO \"Descrição\" FROM TALVO_VEN.LAYOUT_EXP L"
      " WHERE (L.DESCRICAO LIKE :wordsearch) AND L.DESTINO = 'ET' AND L.ATIVO = 1"
      " AND NOT EXISTS (SELECT 1 FROM TALVO_FIN.CLIENTE_ETIQUETA CE WHERE CE.ID_LAYOUT_EXP = L.ID_LAYOUT_EXP"
      " AND CE.CODIGO_CLIENTE = :CODIGO_CLIENTE)",
      1, {{"CODIGO_CLIENTE", C("CODIGO_CLIENTE").Value()}});
  if (layout.IsNull()) return;
  Q_Modelo_Etiqueta.Append();
  Q_Modelo_Etiqueta.FieldByName("ID_LAYOUT_EXP").SetValue(layout);
  // The event before the post looks up the description, so only the layout code is set here.
  // GravaJa then sends the row, since this query has no event that writes after a post.
  Q_Modelo_Etiqueta.Post();
  GravaJa(Q_Modelo_Etiqueta);
}

void TF_Entidade2_Cliente::B_ExcluiEtiquetaClick(ui::Component*) {
  if (!B_ExcluiEtiqueta->Enabled() || Q_Modelo_Etiqueta.IsEmpty()) return;
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  // After this the row is gone from the list but still in the database until the next line applies
  // the change.
  Q_Modelo_Etiqueta.Delete();
  GravaJa(Q_Modelo_Etiqueta);
}

// --- product lines ----------------------------------------------------------------------------

void TF_Entidade2_Cliente::B_Adiciona_linhaClick(ui::Component* sender) {
  // As with the order categories, one method adds and modifies, and any sender other than the
  // modify button means adding.
  auto* botao = sender == b_modifica_linha ? b_modifica_linha : B_Adiciona_linha;
  if (!botao->Enabled()) return;
  if (ClienteEditando()) GravaAntesDoFilho();
  F_Entidade2_ClienteLinha = ui::Form::Create<TF_Entidade2_ClienteLinha>(nullptr);
  Libera libera{F_Entidade2_ClienteLinha};
  // Declared after libera so that the global pointer is cleared before the form is freed.
  struct Esquece {
    ~Esquece() { F_Entidade2_ClienteLinha = nullptr; }
  } esquece;
  // The dialog gets both queries, the line and its SIF restrictions. New restrictions take their
  // line from the current row of the first query, so the two belong together.
  F_Entidade2_ClienteLinha->Liga(Q_Cliente_Linha, Q_RestricaoSIFCliente);
  try {
    if (botao == b_modifica_linha) {
      if (!Q_Cliente_Linha.IsEmpty()) F_Entidade2_ClienteLinha->AlteraRegistro(Q_Cliente_Linha);
    } else {
      F_Entidade2_ClienteLinha->NovoRegistro(Q_Cliente_Linha);
    }
  } catch (const std::exception&) {
  }
  // The list is read again even after a cancelled dialog. The column of blocked SIF codes is
  // worked out by the database and would otherwise keep the text from before the restrictions
  // changed.
  ReabreLista(Q_Cliente_Linha, "CODIGO_CLIENTE");
}

void TF_Entidade2_Cliente::b_modifica_linhaClick(ui::Component*) { B_Adiciona_linhaClick(b_modifica_linha); }

void TF_Entidade2_Cliente::B_Exclui_LinhaClick(ui::Component*) {
  if (!B_Exclui_Linha->Enabled() || Q_Cliente_Linha.IsEmpty()) return;
  if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  Q_Cliente_Linha.Delete();
  // Sends the deletion at once, so it does not depend on the client being saved later.
  GravaJa(Q_Cliente_Linha);
}

void TF_Entidade2_Cliente::Q_RestricaoSIFClienteBeforePost(db::DataSet& ds) {
  // A code made of blanks counts as missing, because Vazio trims the text before testing it.
  if (!Vazio(ds.FieldByName("CODIGO_SIF").AsString())) return;
  ui::MessageDlg("Atenção! É necessário informar o Código SIF.", ui::mtError, ui::mbOK);
  ui::Abort();
}

// --- CNAE ----------------------------------------------------------------------------------------

void TF_Entidade2_Cliente::AtualizaConsumidorFinal() {
  // With any other setting the flag belongs to the user, who may tick it on the form, and nothing
  // is worked out here.
  if (LeConfiguracao("ATUALIZA_CONSUMIDOR_FINAL").AsInteger() != 1) return;
  const db::Value cliente = C("CODIGO_CLIENTE").Value();
  // Counts the codes of the client and those marked for resale. SUM over no rows gives null, which
  // NVL turns into 0.
  auto q = Sessao().Prepare(
      "SELECT COUNT(*), NVL(SUM(CASE WHEN CN.REVENDA = 1 THEN 1 ELSE 0 END), 0) FROM TALVO_VEN.CNAE_CLIENTE CC"
      " JOIN TALVO_VEN.CNAE CN ON CN.ID_CNAE = CC.ID_CNAE WHERE CC.CODIGO_CLIENTE = :C");
  q.Bind("C", cliente);
  // The result is not tested, because an aggregate without GROUP BY gives one row even for a
  // client without codes.
  q.Step();
  const int64_t vinculos = q.Column(0).AsInteger(), revenda = q.Column(1).AsInteger();
  // A client is a final consumer when it has at least one code and none for resale. Three codes
  // without resale give 1, three codes with one for resale give 0, and no codes at all give 0.
  const int consumidor = vinculos > 0 && revenda == 0 ? 1 : 0;
  db::Database& base = DataModule_Library->Database1;
  const bool propria = !base.InTransaction();
  if (propria) base.StartTransaction();
  try {
    // The flag is written straight to the table and not through the client row, so the row on the
    // screen still holds the old value. The callers run RefrescaConsumidorFinal afterwards for
    // that reason.
    Sessao().ExecuteWith("UPDATE TALVO_FIN.CLIENTE SET CONSUMIDOR_FINAL = :F WHERE CODIGO_CLIENTE = :C",
                         {{"F", db::Value(consumidor)}, {"C", cliente}});
    if (propria) base.Commit();
  } catch (...) {
    if (propria && base.InTransaction()) base.Rollback();
    throw;
  }
}

namespace {
// The final-consumer flag as the database now holds it, into the row being
// edited: the user's other pending changes stay.
void RefrescaConsumidorFinal(TF_Entidade2_Cliente& f) {
  // With the client query closed or empty the SELECT is skipped, because there is no code to
  // search for.
  const db::Value v = f.qryCliente.Active() && !f.qryCliente.IsEmpty()
                          ? DataModule_Library->Database1.Session().QueryValue(
                                "SELECT CONSUMIDOR_FINAL FROM TALVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
                                {{"C", f.qryCliente.FieldByName("CODIGO_CLIENTE").Value()}})
                          : db::Value();
  if (!f.ClienteEditando()) f.qryCliente.Edit();
  // The field is set only when it differs from the database. Reading the whole client again would
  // bring the same flag but lose what the user has typed and not saved.
  if (f.qryCliente.FieldByName("CONSUMIDOR_FINAL").AsString() != v.AsString())
    f.qryCliente.FieldByName("CONSUMIDOR_FINAL").SetValue(v);
}
}  // namespace

void TF_Entidade2_Cliente::B_AddCNAEClick(ui::Component*) {
  if (!B_AddCNAE->Enabled()) return;
  // A client never stored has no key for its codes yet.
  if (qryCliente.State() == db::DataSetState::Insert && !GravaAntesDoFilho()) return;
  const db::Value escolhido = PesquisaGlobal5(GetApplication())
                                  .Open("SELECT /*PRG#4358*/ CN.CODIGO_CNAE \"Código\", SUBSTR(CN.DESCRICAO, 1, 250)"
                                        " \"Descrição\", DECODE(CN.REVENDA, 1, 'Sim', 'Não') \"Revenda\""
                                        " FROM TALVO_VEN.CNAE CN WHERE NOT EXISTS (SELECT 1 FROM TALVO_VEN.CNAE_CLIENTE CC"
                                        " WHERE CC.ID_CNAE = CN.ID_CNAE AND CC.CODIGO_CLIENTE = :CODIGO_CLIENTE)",
                                        1, 2, 1, pgWordSearch, "", {{"CODIGO_CLIENTE", C("CODIGO_CLIENTE").Value()}});
  if (escolhido.IsNull()) return;
  // The search returns the code the user knows, while the link stores the internal id, so the code
  // is translated before a row is added. Without an id the message appears and no row is created.
  const db::Value id = BuscaCampo("TALVO_VEN.CNAE", "ID_CNAE", "CODIGO_CNAE", escolhido);
  if (id.IsNull()) {
    ui::MessageDlg("Código CNAE não encontrado! Por favor, verifique.", ui::mtError, ui::mbOK);
    ui::Abort();
  }
  Q_CNAECliente.Append();
  Q_CNAECliente.FieldByName("ID_CNAE").SetValue(id);
  Q_CNAECliente.Post();
  // The order matters from here on: the new link must be in the database before
  // AtualizaConsumidorFinal counts the codes there, and the flag must be stored before
  // RefrescaConsumidorFinal reads it back.
  GravaJa(Q_CNAECliente);
  ReabreLista(Q_CNAECliente, nullptr);
  AtualizaConsumidorFinal();
  RefrescaConsumidorFinal(*this);
}

void TF_Entidade2_Cliente::B_ExcluiCNAEClick(ui::Component*) {
  if (!B_ExcluiCNAE->Enabled() || Q_CNAECliente.IsEmpty()) return;
  // A refusal ends in Abort, so the recalculation below does not run for a deletion that did not
  // happen.
  if (ui::MessageDlg("Deseja excluir o registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) ui::Abort();
  Q_CNAECliente.Delete();
  // As when adding, the deletion is written before the flag is worked out. Removing the only
  // resale code of a client with two codes can thus turn the flag from 0 to 1.
  GravaJa(Q_CNAECliente);
  ReabreLista(Q_CNAECliente, nullptr);
  AtualizaConsumidorFinal();
  RefrescaConsumidorFinal(*this);
}
