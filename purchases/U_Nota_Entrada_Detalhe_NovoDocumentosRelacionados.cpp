// The header form's tab "Documentos Relacionados": the documents one purchase invoice relates to
// (other purchase invoices, outgoing invoices one by one or a whole load list, producer invoices
// with their cattle receipts, producer invoices typed in, CT-es), one kind per invoice. Rows are
// added and changed only in TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo, whose visible
// page decides what the save step below stores; a deletion is stored at once.
#include <QString>
#include <functional>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "foundation/U_TALVO_Checks.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldDataLink.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"
#include "purchases/BotoesGrade.h"
#include "purchases/U_NotaEntradaChave.h"

namespace {

// Raw statements and Database1 share one connection, so whatever runs through here takes part in
// the transaction open on Database1. The deletion and the save step of a row both depend on that.
db::Connection& Base() { return *DataModule_Library->Database1.Handle(); }
// True while the record is being typed, changed or new. The header is saved before an add, and its
// RATEIO_MANUAL is reset, only when this holds.
bool EmEdicao(const db::DataSet& d) {
  return d.State() == db::DataSetState::Edit || d.State() == db::DataSetState::Insert;
}
// Null, empty and blank text all come back as an empty string, so callers test a missing value
// once with empty() and compare codes such as "NS" without padding getting in the way.
std::string Texto(const db::Field& f) {
  return f.IsNull() ? std::string() : QString::fromStdString(f.AsString()).trimmed().toStdString();
}
// Null counts as 0, so a flag that was not filled in reads as switched off in tests such as
// Num(...) == 1, and a missing amount adds nothing.
double Num(const db::Field& f) { return f.IsNull() ? 0 : f.AsFloat(); }
double Num(const db::Value& v) { return v.IsNull() ? 0 : v.AsFloat(); }
// A value typed or remembered: null and 0 mean none.
bool Vazio(const db::Value& v) {
  // Null is settled first because the tests after it read the value. Blank text and the number 0
  // also count as none, so a remembered key of 0 makes the save step look the invoice up again.
  if (v.IsNull()) return true;
  if (v.IsText()) return QString::fromStdString(v.AsString()).trimmed().isEmpty();
  return v.AsFloat() == 0;
}
void Informa(const std::string& texto) { ui::MessageDlg(texto, ui::mtInformation, ui::mbOK); }
void Erro(const std::string& texto) { ui::MessageDlg(texto, ui::mtError, ui::mbOK); }

// The eight readings, each restricted to the invoice. Readings 1 to 6 leave out CT-e rows, rows
// without a kind and rows of a producer invoice typed in.
const char* const kDocumentosRelacionados =
    "SELECT /*PRG #1754*/ * FROM ("
    // 1: a related purchase invoice of a client (a return)
    " SELECT CASE WHEN D.TIPO = 'I' THEN 'Inconsistência' ELSE 'Entrada' END TIPO, NE.ESPECIE, NE.SERIE,"
    "        NE.NOTA_ENTRADA NUMERO_DOCUMENTO, NE.DATA_EMISSAO, NE.DATA_ENTRADA, C.RAZAO_SOCIAL CLIENTE_FORNECEDOR,"
    "        NE.VALOR_TOTAL, D.ID_NOTA_ENTRADA_DOCUMENTOS, C.CGC CODIGO_FORNECEDOR,"
    "        CAST(NULL AS NUMERIC) CODIGO_ENTIDADE, C.RAZAO_SOCIAL DESCRICAO_FORNECEDOR,"
    "        CAST(NULL AS VARCHAR2(60)) DESCRICAO_NOTA, D.ID_RECEBIMENTO_GADO, D.ID_NOTA_FISCAL_PRODUTOR,"
    "        D.SEQUENCIAL_NOTA_ENTRADA, CAST(NULL AS NUMERIC) SEQUENCIAL_NOTA_SAIDA, D.NOTA_ENTRADA_RELACIONADA,"
    "        D.NOTA_SAIDA_RELACIONADA, D.SEQUENCIAL_ROMANEIO, CAST(0 AS NUMERIC) VALOR_FRETE,"
    "        NE.CHAVE_ACESSO_NFE CHAVE_ACESSO, NVL(D.VALOR_RATEIO, 0) VALOR_RATEIO,"
    "        D.NP_MODELO_DOCUMENTO_FISCAL, D.NP_ID_PROPRIEDADE_RURAL, CAST(NULL AS VARCHAR2(100)) DESC_PROPRIEDADE_RURAL,"
    "        D.NP_ID_ENTIDADE, D.ID_CTE"
    "   FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS D"
    "   JOIN TALVO_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = D.NOTA_ENTRADA_RELACIONADA"
    "   JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NE.CODIGO_CLIENTE"
    "  WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND D.TIPO <> 'C'"
    "    AND D.NP_NUMERO_NOTA_FISCAL_PRODUTOR IS NULL"
    " UNION ALL"
    // 2: a related purchase invoice of a supplier, with the freight of the orders it delivered
    " SELECT CASE WHEN D.TIPO = 'I' THEN 'Inconsistência' ELSE 'Entrada' END, NE.ESPECIE, NE.SERIE, NE.NOTA_ENTRADA,"
    "        NE.DATA_EMISSAO, NE.DATA_ENTRADA, F.RAZAO_SOCIAL, NE.VALOR_TOTAL, D.ID_NOTA_ENTRADA_DOCUMENTOS, F.CGC,"
    "        NULL, F.RAZAO_SOCIAL, NULL, D.ID_RECEBIMENTO_GADO, D.ID_NOTA_FISCAL_PRODUTOR, D.SEQUENCIAL_NOTA_ENTRADA,"
    "        NULL, D.NOTA_ENTRADA_RELACIONADA, D.NOTA_SAIDA_RELACIONADA, D.SEQUENCIAL_ROMANEIO,"
    "        (SELECT NVL(SUM(OC.FRETE), 0) FROM TALVO_MAT.ORDEM_COMPRA OC"
    "          WHERE OC.ID_ORDEM_COMPRA IN (SELECT E.ID_ORDEM_COMPRA FROM TALVO_MAT.ORDEM_COMPRA_ENTREGUE E"
    "                                         JOIN TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS D2"
    "                                           ON D2.NOTA_ENTRADA_RELACIONADA = E.SEQUENCIAL_NOTA_ENTRADA"
    "                                        WHERE D2.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA)),"
    "        NE.CHAVE_ACESSO_NFE, NVL(D.VALOR_RATEIO, 0), D.NP_MODELO_DOCUMENTO_FISCAL, D.NP_ID_PROPRIEDADE_RURAL, NULL,"
    "        D.NP_ID_ENTIDADE, D.ID_CTE"
    "   FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS D"
    "   JOIN TALVO_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = D.NOTA_ENTRADA_RELACIONADA"
    "   JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR"
    "  WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND D.TIPO <> 'C'"
    "    AND D.NP_NUMERO_NOTA_FISCAL_PRODUTOR IS NULL"
    " UNION ALL"
    // 3: a related outgoing invoice, with the freight its sales order pays
    " SELECT CASE WHEN D.TIPO = 'I' THEN 'Inconsistência' ELSE 'Saída' END, S.ESPECIE, S.SERIE, S.NOTA_SAIDA,"
    "        S.DATA_EMISSAO, S.DATA_EMISSAO, C.RAZAO_SOCIAL, S.VALOR_TOTAL, D.ID_NOTA_ENTRADA_DOCUMENTOS, NULL, NULL,"
    "        C.RAZAO_SOCIAL, NULL, D.ID_RECEBIMENTO_GADO, D.ID_NOTA_FISCAL_PRODUTOR, D.SEQUENCIAL_NOTA_ENTRADA,"
    "        S.SEQUENCIAL_NOTA_SAIDA, D.NOTA_ENTRADA_RELACIONADA, D.NOTA_SAIDA_RELACIONADA, S.SEQUENCIAL_ROMANEIO,"
    "        NVL(P.VALOR_FRETE_PAGAR, 0), NF.CHAVE_ACESSO, 0, D.NP_MODELO_DOCUMENTO_FISCAL, D.NP_ID_PROPRIEDADE_RURAL,"
    "        NULL, D.NP_ID_ENTIDADE, D.ID_CTE"
    "   FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS D"
    "   JOIN TALVO_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = D.NOTA_SAIDA_RELACIONADA"
    "   LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = S.CODIGO_CLIENTE"
    "   LEFT JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO"
    "   LEFT JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL"
    "  WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND D.TIPO <> 'C'"
    "    AND D.NP_NUMERO_NOTA_FISCAL_PRODUTOR IS NULL"
    " UNION ALL"
    // 4 and 5: a producer invoice of a cattle purchase, with the row's receipt or its order's first one
    " SELECT CASE WHEN D.TIPO = 'I' THEN 'Inconsistência' ELSE 'Recebimento' END, NP.ESPECIE, NP.SERIE,"
    "        NP.NUMERO_NOTA, NP.DATA_EMISSAO, NP.DATA_EMISSAO, F.RAZAO_SOCIAL, NP.VALOR_TOTAL,"
    "        D.ID_NOTA_ENTRADA_DOCUMENTOS, F.CGC, NULL, F.RAZAO_SOCIAL,"
    "        NP.NUMERO_NOTA || ' - ' || TO_CHAR(NP.DATA_EMISSAO, 'DD/MM/YYYY'),"
    "        NVL(D.ID_RECEBIMENTO_GADO, (SELECT MIN(R.ID_RECEBIMENTO_GADO) FROM TALVO_PEC.RECEBIMENTO_GADO R"
    "                                     WHERE R.ID_ORDEM_COMPRA_GADO = NP.ID_ORDEM_COMPRA_GADO)),"
    "        D.ID_NOTA_FISCAL_PRODUTOR, D.SEQUENCIAL_NOTA_ENTRADA, NULL, D.NOTA_ENTRADA_RELACIONADA,"
    "        D.NOTA_SAIDA_RELACIONADA, D.SEQUENCIAL_ROMANEIO,"
    "        NVL((SELECT R.VALOR_FRETE FROM TALVO_PEC.RECEBIMENTO_GADO R"
    "              WHERE R.ID_RECEBIMENTO_GADO = NVL(D.ID_RECEBIMENTO_GADO,"
    "                      (SELECT MIN(R2.ID_RECEBIMENTO_GADO) FROM TALVO_PEC.RECEBIMENTO_GADO R2"
    "                        WHERE R2.ID_ORDEM_COMPRA_GADO = NP.ID_ORDEM_COMPRA_GADO))), 0),"
    "        NULL, 0, D.NP_MODELO_DOCUMENTO_FISCAL, D.NP_ID_PROPRIEDADE_RURAL, NULL, D.NP_ID_ENTIDADE, D.ID_CTE"
    "   FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS D"
    "   JOIN TALVO_PEC.NOTA_FISCAL_PRODUTOR NP ON NP.ID_NOTA_FISCAL_PRODUTOR = D.ID_NOTA_FISCAL_PRODUTOR"
    "   LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR ="
    "        (SELECT MIN(F2.CODIGO_FORNECEDOR) FROM TALVO_MAT.FORNECEDOR F2 WHERE F2.ID_ENTIDADE = NP.ID_ENTIDADE)"
    "  WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND D.TIPO <> 'C'"
    "    AND D.NP_NUMERO_NOTA_FISCAL_PRODUTOR IS NULL AND D.NOTA_ENTRADA_RELACIONADA IS NULL"
    "    AND D.NOTA_SAIDA_RELACIONADA IS NULL"
    " UNION ALL"
    // 6: a reference the XML import did not find
    " SELECT CASE WHEN D.TIPO = 'I' THEN 'Inconsistência' ELSE 'Recebimento' END, D.MODELO, D.SERIE,"
    "        D.NUMERO_DOCUMENTO, D.DATA_EMISSAO, NULL, NULL, 0, D.ID_NOTA_ENTRADA_DOCUMENTOS, NULL, NULL,"
    "        CASE WHEN D.MODELO = 'NFP' THEN 'NFP não encontrada' ELSE 'nfe não encontrada' END, NULL,"
    "        D.ID_RECEBIMENTO_GADO, D.ID_NOTA_FISCAL_PRODUTOR, D.SEQUENCIAL_NOTA_ENTRADA, NULL,"
    "        D.NOTA_ENTRADA_RELACIONADA, D.NOTA_SAIDA_RELACIONADA, D.SEQUENCIAL_ROMANEIO, 0, D.CHAVE_ACESSO, 0,"
    "        D.NP_MODELO_DOCUMENTO_FISCAL, D.NP_ID_PROPRIEDADE_RURAL, NULL, D.NP_ID_ENTIDADE, D.ID_CTE"
    "   FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS D"
    "  WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND D.TIPO <> 'C'"
    "    AND D.NP_NUMERO_NOTA_FISCAL_PRODUTOR IS NULL AND D.NP_ID_ENTIDADE IS NULL"
    "    AND D.NOTA_ENTRADA_RELACIONADA IS NULL AND D.NOTA_SAIDA_RELACIONADA IS NULL"
    "    AND D.ID_NOTA_FISCAL_PRODUTOR IS NULL"
    " UNION ALL"
    // 7: a producer invoice typed in
    " SELECT CASE WHEN D.TIPO = 'I' THEN 'Inconsistência' ELSE 'Nota Fiscal Produtor' END, D.NP_ESPECIE, D.NP_SERIE,"
    "        D.NP_NUMERO_NOTA_FISCAL_PRODUTOR, D.NP_DATA_EMISSAO, NULL, E.NOME, NVL(D.VALOR_RATEIO, 0),"
    "        D.ID_NOTA_ENTRADA_DOCUMENTOS, E.CPF_CNPJ, E.CODIGO_ENTIDADE, E.NOME, NULL, D.ID_RECEBIMENTO_GADO,"
    "        D.ID_NOTA_FISCAL_PRODUTOR, D.SEQUENCIAL_NOTA_ENTRADA, NULL, D.NOTA_ENTRADA_RELACIONADA,"
    "        D.NOTA_SAIDA_RELACIONADA, D.SEQUENCIAL_ROMANEIO, 0, D.NP_CHAVE_ACESSO, NVL(D.VALOR_RATEIO, 0),"
    "        D.NP_MODELO_DOCUMENTO_FISCAL, D.NP_ID_PROPRIEDADE_RURAL, PR.DESCRICAO, D.NP_ID_ENTIDADE, D.ID_CTE"
    "   FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS D"
    "   LEFT JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = D.NP_ID_ENTIDADE"
    "   LEFT JOIN TALVO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = D.NP_ID_PROPRIEDADE_RURAL"
    "  WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
    "    AND (D.TIPO = 'P' OR (D.TIPO = 'I' AND D.NP_ID_ENTIDADE IS NOT NULL))"
    " UNION ALL"
    // 8: a CT-e, named by this invoice's supplier, else its client
    " SELECT 'CT-e', CT.ESPECIE, CT.SERIE, CT.NUMERO_DOCUMENTO, CT.DATA_EMISSAO, NULL,"
    "        NVL(F.RAZAO_SOCIAL, C.RAZAO_SOCIAL), CT.VALOR_PRESTACAO_SERVICO_TOTAL, D.ID_NOTA_ENTRADA_DOCUMENTOS,"
    "        NVL(F.CGC, C.CGC), NULL, NVL(F.RAZAO_SOCIAL, C.RAZAO_SOCIAL), NULL, D.ID_RECEBIMENTO_GADO,"
    "        D.ID_NOTA_FISCAL_PRODUTOR, D.SEQUENCIAL_NOTA_ENTRADA, NULL, D.NOTA_ENTRADA_RELACIONADA,"
    "        D.NOTA_SAIDA_RELACIONADA, D.SEQUENCIAL_ROMANEIO, 0, CT.CHAVE_ACESSO, NVL(D.VALOR_RATEIO, 0),"
    "        D.NP_MODELO_DOCUMENTO_FISCAL, D.NP_ID_PROPRIEDADE_RURAL, NULL, D.NP_ID_ENTIDADE, D.ID_CTE"
    "   FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS D"
    "   JOIN TALVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA"
    "   LEFT JOIN TALVO_FIS.CTE CT ON CT.ID_CTE = D.ID_CTE"
    "   LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"
    "   LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
    "  WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND D.TIPO = 'C'"
    ") X ORDER BY ID_NOTA_ENTRADA_DOCUMENTOS";

// The columns every insert and change writes; the import's own columns are never written here.
const char* const kInsere =
    "INSERT INTO TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA,"
    " NOTA_ENTRADA_RELACIONADA, NOTA_SAIDA_RELACIONADA, ID_NOTA_FISCAL_PRODUTOR, TIPO, ID_RECEBIMENTO_GADO, VALOR_RATEIO,"
    " SEQUENCIAL_ROMANEIO, ID_CTE%1) VALUES (:ID_NOTA_ENTRADA_DOCUMENTOS, :SEQUENCIAL_NOTA_ENTRADA,"
    " :NOTA_ENTRADA_RELACIONADA, :NOTA_SAIDA_RELACIONADA, :ID_NOTA_FISCAL_PRODUTOR, :TIPO, :ID_RECEBIMENTO_GADO,"
    " :VALOR_RATEIO, :SEQUENCIAL_ROMANEIO, :ID_CTE%2)";
// SEQUENCIAL_NOTA_ENTRADA and TIPO are left out on purpose of the columns set here: a change keeps
// the row's invoice and its stored kind, whatever the row's TIPO field holds at that moment. %1
// takes the extra assignments of a typed producer invoice, or nothing.
const char* const kAltera =
    "UPDATE TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS SET NOTA_ENTRADA_RELACIONADA = :NOTA_ENTRADA_RELACIONADA,"
    " NOTA_SAIDA_RELACIONADA = :NOTA_SAIDA_RELACIONADA, ID_NOTA_FISCAL_PRODUTOR = :ID_NOTA_FISCAL_PRODUTOR,"
    " ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO, VALOR_RATEIO = :VALOR_RATEIO,"
    " SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO, ID_CTE = :ID_CTE%1"
    " WHERE ID_NOTA_ENTRADA_DOCUMENTOS = :OLD_ID_NOTA_ENTRADA_DOCUMENTOS";
// A producer invoice typed in keeps its own document columns.
const char* const kColunasProdutor =
    ", NP_MODELO_DOCUMENTO_FISCAL, NP_ESPECIE, NP_CHAVE_ACESSO, NP_NUMERO_NOTA_FISCAL_PRODUTOR, NP_SERIE,"
    " NP_ID_PROPRIEDADE_RURAL, NP_ID_ENTIDADE, NP_DATA_EMISSAO";
// The order must follow kColunasProdutor column by column. The parameters carry the names of the
// list's result columns, not of the table's: NP_ESPECIE is filled from :ESPECIE and
// NP_NUMERO_NOTA_FISCAL_PRODUTOR from :NUMERO_DOCUMENTO, because reading 7 returns them under
// those shared names.
const char* const kValoresProdutor =
    ", :NP_MODELO_DOCUMENTO_FISCAL, :ESPECIE, :CHAVE_ACESSO, :NUMERO_DOCUMENTO, :SERIE, :NP_ID_PROPRIEDADE_RURAL,"
    " :NP_ID_ENTIDADE, :DATA_EMISSAO";
// The same eight columns as the insert, paired with the same parameters. A column added to one of
// the two must be added to the other, or a change would leave the old value standing.
const char* const kAlteraProdutor =
    ", NP_MODELO_DOCUMENTO_FISCAL = :NP_MODELO_DOCUMENTO_FISCAL, NP_ESPECIE = :ESPECIE,"
    " NP_CHAVE_ACESSO = :CHAVE_ACESSO, NP_NUMERO_NOTA_FISCAL_PRODUTOR = :NUMERO_DOCUMENTO, NP_SERIE = :SERIE,"
    " NP_ID_PROPRIEDADE_RURAL = :NP_ID_PROPRIEDADE_RURAL, NP_ID_ENTIDADE = :NP_ID_ENTIDADE,"
    " NP_DATA_EMISSAO = :DATA_EMISSAO";

// Both texts go in with one call of arg, which replaces %1 and %2 in a single pass, so the
// inserted text is not searched for markers itself. Two empty texts leave the plain statement
// without producer columns.
std::string Monta(const char* modelo, const char* a, const char* b) {
  return QString::fromUtf8(modelo).arg(QString::fromUtf8(a), QString::fromUtf8(b)).toStdString();
}
std::string Monta(const char* modelo, const char* a) { return QString::fromUtf8(modelo).arg(QString::fromUtf8(a)).toStdString(); }

// The kinds a purchase invoice relates to (the header's TIPO_DOCUMENTOS_RELACIONADOS).
const std::vector<ui::DBLookupComboBox::Entry> kTipos = {{"NE", "Nota Entrada"},
                                                         {"NS", "Nota Saída"},
                                                         {"RG", "Recebimento de Gado"},
                                                         {"NP", "Nota Fiscal Produtor"},
                                                         {"CT", "CT-e"}};

// The purchase invoices of a freight category other than this one that relate the outgoing invoice.
const char* const kOutroFrete =
    " FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS D"
    " JOIN TALVO_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA"
    " JOIN TALVO_MAT.CATEGORIA_NOTA_ENTRADA CT ON CT.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA"
    " WHERE D.TIPO = 'S' AND NVL(CT.FRETE, 0) = 1 AND D.SEQUENCIAL_NOTA_ENTRADA <> :NOTA";

}  // namespace

// Connects the list's query with its update statements and events, then builds the tab's controls.
// It has to run before AbreDocumentosRelacionados, which uses the query, the box, the check box
// and the two remembered grid columns without testing them.
void TF_Nota_Entrada_Detalhe_Novo::CriaDocumentosRelacionados() {
  db::Database* base = &DataModule_Library->Database1;
  q_DocumentosRelacionados.SetDatabase(base);
  q_DocumentosRelacionados.Name = "q_DocumentosRelacionados";
  q_DocumentosRelacionados.SQL().SetText(kDocumentosRelacionados);
  // The plain statements are only the starting state: q_DocumentosRelacionadosBeforePost writes
  // both again for each posted row, with or without the producer columns.
  UPD_DocumentosRelacionados.InsertSQL.SetText(Monta(kInsere, "", ""));
  UPD_DocumentosRelacionados.ModifySQL.SetText(Monta(kAltera, ""));
  UPD_DocumentosRelacionados.DeleteSQL.SetText(
      "DELETE FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE ID_NOTA_ENTRADA_DOCUMENTOS = :OLD_ID_NOTA_ENTRADA_DOCUMENTOS");
  // The list is a union over many tables and cannot be written back by itself. A posted row is
  // therefore held in the cache and reaches NOTA_ENTRADA_DOCUMENTOS only through the statements of
  // UPD_DocumentosRelacionados.
  q_DocumentosRelacionados.SetCachedUpdates(true);
  q_DocumentosRelacionados.SetUpdateObject(&UPD_DocumentosRelacionados);
  ds_DocumentosRelacionados.SetDataSet(&q_DocumentosRelacionados);
  // The three events split the work: after opening, the display formats; after an insert, the
  // defaults taken from the header; before a post, the checks and the final kind and relation of
  // the row.
  q_DocumentosRelacionados.AfterOpen = [this](db::DataSet& ds) { q_DocumentosRelacionadosAfterOpen(ds); };
  q_DocumentosRelacionados.AfterInsert = [this](db::DataSet& ds) { q_DocumentosRelacionadosAfterInsert(ds); };
  q_DocumentosRelacionados.BeforePost = [this](db::DataSet& ds) { q_DocumentosRelacionadosBeforePost(ds); };

  pnlDocumentosRelacionados = new ui::Panel(this, "pnlDocumentosRelacionados", tsDocumentosRelacionados);
  pnlDocumentosRelacionados->SetAlign(ui::Align::Top);
  pnlDocumentosRelacionados->SetHeight(36);
  lblTipoDocRelacionados = new ui::Label(this, "lblTipoDocRelacionados", pnlDocumentosRelacionados);
  lblTipoDocRelacionados->SetCaption("Tipo");
  lblTipoDocRelacionados->SetBounds(8, 10, 30, 14);
  dbcomboTipo = new ui::DBLookupComboBox(this, "dbcomboTipo", pnlDocumentosRelacionados);
  dbcomboTipo->SetBounds(40, 6, 200, 22);
  dbcomboTipo->SetList(kTipos);
  dbcomboTipo->OnSelect = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::dbcomboTipoCloseUp);
  checkRateioManual = new ui::DBCheckBox(this, "checkRateioManual", pnlDocumentosRelacionados);
  checkRateioManual->SetCaption("Rateio Manual");
  checkRateioManual->SetBounds(256, 8, 140, 18);
  checkRateioManual->OnClick = ui::Handler(this, &TF_Nota_Entrada_Detalhe_Novo::checkRateioManualClick);

  pnlBotoesDocRelacionados = new ui::Panel(this, "pnlBotoesDocRelacionados", tsDocumentosRelacionados);
  pnlBotoesDocRelacionados->SetAlign(ui::Align::Right);
  pnlBotoesDocRelacionados->SetWidth(40);
  using T = TF_Nota_Entrada_Detalhe_Novo;
  // The button members are handed over by address and filled here, so this must come before the
  // grid's menu below, whose items take copies of those pointers.
  compras::BotoesLaterais(
      this, pnlBotoesDocRelacionados,
      {{&b_addDocumentosRelacionados, "b_addDocumentosRelacionados", "Adiciona registro ", "+",
        ui::Handler(this, &T::b_addDocumentosRelacionadosClick)},
       {&B_modificaRef, "B_modificaRef", "Modifica registro ", "...", ui::Handler(this, &T::B_modificaRefClick)},
       {&b_delDocumentosRelacionados, "b_delDocumentosRelacionados", "Exclui registro ", "−",
        ui::Handler(this, &T::b_delDocumentosRelacionadosClick)}});
  view_DocRelacionados = new ui::GridTableView(this, "view_DocRelacionados", tsDocumentosRelacionados->Widget());
  view_DocRelacionados->SetAlign(ui::Align::Client);
  // One entry for each visible column: field, title and width. The field is also part of the
  // component's name and the key under which the column is found again below.
  const struct {
    const char* campo;
    const char* titulo;
    int largura;
  } colunas[] = {{"VALOR_RATEIO", "Rateio", 90},           {"ESPECIE", "Espécie", 60},
                 {"SERIE", "Série", 50},                   {"NUMERO_DOCUMENTO", "Documento", 90},
                 {"DATA_ENTRADA", "Data Entrada", 90},     {"DATA_EMISSAO", "Data Emissão", 90},
                 {"CLIENTE_FORNECEDOR", "Cliente/Fornecedor", 280}, {"VALOR_TOTAL", "Valor Documento", 110},
                 {"VALOR_FRETE", "Valor Frete", 100},      {"SEQUENCIAL_ROMANEIO", "Romaneio", 80}};
  // Looks a column up by its field. The fields asked for further down must occur in the table
  // above, since operator[] would quietly create an empty pointer for an unknown one.
  std::map<std::string, ui::GridColumn*> porCampo;
  for (const auto& k : colunas) {
    auto* c = new ui::GridColumn(this, std::string("view_DocRelacionados") + k.campo, view_DocRelacionados, k.campo);
    c->SetCaption(k.titulo);
    c->SetWidth(k.largura);
    c->SetReadOnly(true);
    porCampo[k.campo] = c;
  }
  // These two columns are kept because they come and go with the invoice: the apportioned value
  // with the manual option, the freight with kind "NS". The others stay as built.
  view_DocRelacionadosRateio = porCampo["VALOR_RATEIO"];
  view_DocRelacionadosFrete = porCampo["VALOR_FRETE"];
  view_DocRelacionados->SetDataSource(&ds_DocumentosRelacionados);
  view_DocRelacionados->SetEditable(false);
  // Each of the three amounts is summed in the footer under its own column, so the total of the
  // apportioned values can be compared with the invoice's value.
  for (const char* campo : {"VALOR_RATEIO", "VALOR_TOTAL", "VALOR_FRETE"})
    view_DocRelacionados->FooterSummaries.push_back({campo, ui::SummaryKind::Sum, " ,0.00;- ,0.00", porCampo[campo]});
  view_DocRelacionados->SetShowFooter(true);
  view_DocRelacionados->SummariesChanged();
  // The grid's menu: "Adiciona" (Ins) and "Modifica" (Alt+Enter) both add; "Exclui" (Ctrl+Del).
  auto* menu = new ui::PopupMenu(this, "PopupMenuDocRelacionados");
  // Builds a menu item that clicks a button instead of calling its handler, so menu, shortcut and
  // button share one path. The button pointer is captured by value and must already be set when
  // the item is made.
  const auto opcao = [&](const char* nome, const char* texto, const char* atalho, ui::SpeedButton* botao) {
    auto* m = new ui::MenuItem(this, nome);
    m->SetCaption(texto);
    m->SetShortCut(atalho);
    m->OnClick = [botao](ui::Component*) { botao->Click(); };
    menu->Add(m);
  };
  opcao("mnAdicionaDocRelacionados", "Adiciona", "Ins", b_addDocumentosRelacionados);
  opcao("mnModificaDocRelacionados", "Modifica", "Alt+Enter", b_addDocumentosRelacionados);
  opcao("mnExcluiDocRelacionados", "Exclui", "Ctrl+Del", b_delDocumentosRelacionados);
  view_DocRelacionados->SetPopupMenu(menu);
}

// Reads the list for the current header and then sets the tab's controls to match. It runs again
// after each dialog and each deletion, so the state of the controls follows the stored rows.
// HabilitaDocumentosRelacionados comes last because it may lock what the steps before it unlocked.
void TF_Nota_Entrada_Detalhe_Novo::AbreDocumentosRelacionados() {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  // The company's parameter is fetched before the kind is handled, as dbcomboTipoCloseUp and the
  // freight column below both read it from this member. A missing value becomes 0 and keeps the
  // freight column hidden.
  vFechamentoFreteFaturamento = static_cast<int>(Num(BuscaCampo(
      "TALVO_VEN.PARAMETROS", "FECHAMENTO_FRETE_FATURAMENTO", "CODIGO_EMPRESA", n.FieldByName("CODIGO_EMPRESA").Value())));
  // The query is closed first, so that opening it again runs it with the current invoice number
  // and picks up rows written directly by SQL.
  q_DocumentosRelacionados.Close();
  q_DocumentosRelacionados.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
  q_DocumentosRelacionados.Open();
  dbcomboTipo->Refresh();
  checkRateioManual->Refresh();
  // The kind and the manual option can change only while the invoice has no related document. That
  // keeps one kind per invoice, and it keeps rows without an apportioned value from suddenly
  // needing one.
  const bool vazia = q_DocumentosRelacionados.IsEmpty();
  dbcomboTipo->SetEnabled(vazia);
  checkRateioManual->SetEnabled(vazia);
  // Runs after the check box was enabled, because for a kind other than "NE" it has to hide and
  // disable that box again.
  if (vazia) dbcomboTipoCloseUp(dbcomboTipo);
  // The outgoing freight shows for the kind that has it, with rows or without.
  view_DocRelacionadosFrete->SetVisible(Texto(n.FieldByName("TIPO_DOCUMENTOS_RELACIONADOS")) == "NS" &&
                                        Num(n.FieldByName("EH_FRETE")) == 1 && vFechamentoFreteFaturamento == 1);
  // Taken from the header's field here; while the user types, checkRateioManualClick does the same
  // from the check box.
  view_DocRelacionadosRateio->SetVisible(Num(n.FieldByName("RATEIO_MANUAL")) == 1);
  HabilitaDocumentosRelacionados();
}

// Decides whether the related documents can be edited at all, from the invoice's SITUACAO and its
// category's PERMITIR_DIGITACAO_MANUAL.
void TF_Nota_Entrada_Detalhe_Novo::HabilitaDocumentosRelacionados() {
  if (!MainTable) return;
  const std::string situacao = Texto(MainTable->FieldByName("SITUACAO"));
  // Typed by hand only under a category that allows it, a cancelled invoice too; never on a closed one.
  const db::Value categoria = MainTable->FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value();
  // Without a category there is nothing to look up: the value stays null, which counts as not
  // allowed and locks the tab.
  const db::Value manual = categoria.IsNull() ? db::Value()
                                              : BuscaCampo("TALVO_MAT.CATEGORIA_NOTA_ENTRADA", "PERMITIR_DIGITACAO_MANUAL",
                                                           "SEQUENCIAL_CATEGORIA_ENTRADA", categoria);
  if (situacao != "F" && !manual.IsNull() && manual.AsString() == "1") {
    // Only the buttons and the grid are switched on. The kind and the manual option are left
    // alone, since AbreDocumentosRelacionados has just set them by whether the list is empty.
    for (ui::Control* c : std::initializer_list<ui::Control*>{b_addDocumentosRelacionados, B_modificaRef,
                                                               b_delDocumentosRelacionados, view_DocRelacionados})
      c->SetEnabled(true);
    return;
  }
  // The locked case covers both panels and the grid, so the kind and the manual option are closed
  // too, even with an empty list.
  HabilitaControles(pnlDocumentosRelacionados, false);
  HabilitaControles(pnlBotoesDocRelacionados, false);
  view_DocRelacionados->SetEnabled(false);
}

// Fits the tab to the chosen kind. It serves the user's selection and also
// AbreDocumentosRelacionados when the list is empty; the sender is not used, so a direct call
// behaves like a selection.
void TF_Nota_Entrada_Detalhe_Novo::dbcomboTipoCloseUp(ui::Component*) {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  // What the box holds goes first; the header's stored kind serves when the box has no key.
  std::string tipo = dbcomboTipo->KeyValue();
  if (tipo.empty()) tipo = Texto(n.FieldByName("TIPO_DOCUMENTOS_RELACIONADOS"));
  // Manual apportionment belongs to purchase invoices alone. For the other kinds the option is
  // hidden, and a flag left over from "NE" is taken back, or the save step would still demand a
  // value on each row.
  if (tipo != "NE") {
    checkRateioManual->SetVisible(false);
    checkRateioManual->SetEnabled(false);
    // Written only on a header being typed: opening a closed invoice changes nothing.
    if (Num(n.FieldByName("RATEIO_MANUAL")) != 0 && EmEdicao(n)) {
      // The order matters: the field is reset, the check box takes the new value, and only then
      // the click handler runs, because it reads the check box to hide the apportionment column.
      n.FieldByName("RATEIO_MANUAL").SetAsFloat(0);
      checkRateioManual->Refresh();
      checkRateioManualClick(checkRateioManual);
    }
  } else {
    checkRateioManual->SetVisible(true);
    checkRateioManual->SetEnabled(q_DocumentosRelacionados.IsEmpty());
  }
  // Three conditions together: outgoing invoices, a header marked as freight, and the company
  // closing its freight with the billing. If one is missing, the column stays hidden.
  view_DocRelacionadosFrete->SetVisible(tipo == "NS" && Num(n.FieldByName("EH_FRETE")) == 1 &&
                                        vFechamentoFreteFaturamento == 1);
}

// Goes by the check box and not by the header's field, so the column follows the click at once.
void TF_Nota_Entrada_Detalhe_Novo::checkRateioManualClick(ui::Component*) {
  view_DocRelacionadosRateio->SetVisible(checkRateioManual->Checked());
}

void TF_Nota_Entrada_Detalhe_Novo::q_DocumentosRelacionadosAfterOpen(db::DataSet& ds) {
  // An empty reading gives the embedded back-end no column types: the values show as money anyway.
  for (const char* c : {"VALOR_TOTAL", "VALOR_FRETE", "VALOR_RATEIO"}) {
    // The formats are set at each opening and not once at creation, because the fields belong to
    // the result that was just opened.
    db::Field& f = ds.FieldByName(c);
    f.DisplayFormat = "0.00";
    // Steps in only for display, for a value that is not null and for a column without a numeric
    // type. In the other cases it returns without touching the text: numeric columns use
    // DisplayFormat, and text being edited stays as it is.
    f.OnGetText = [](db::Field& campo, std::string& texto, bool exibicao) {
      const db::Value v = campo.Value();
      if (!exibicao || v.IsNull() || campo.IsNumeric()) return;
      // A number is taken as it is and text is converted first. Text that does not convert leaves
      // the display unchanged instead of showing 0; a 12.5 comes out with two decimals.
      double n = 0;
      if (v.IsNumber()) n = v.AsFloat();
      else if (!db::TryStrToFloat(v.AsString(), n)) return;
      texto = db::FormatFloat("0.00", n);
    };
  }
  // The mask has 44 digit places, grouped like the parts of an NF-e access key, with the CNPJ as
  // the third group. The 0 after the first semicolon keeps the separators out of the stored value,
  // which ValidaNotaProdutor needs since it cuts the CNPJ out by position.
  ds.FieldByName("CHAVE_ACESSO").EditMask = "99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_";
}

// Fills a new row from the header before the dialog shows it. The first part holds for each kind;
// the part after the "NP" test is for producer invoices typed in.
void TF_Nota_Entrada_Detalhe_Novo::q_DocumentosRelacionadosAfterInsert(db::DataSet& ds) {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  // The key is drawn now and not at the post, because the save step already needs it:
  // validaValorRateioDocRel leaves the row out of the sum by its key, and InsereNotasRomaneioRef
  // passes the key on to the dialog.
  ds.FieldByName("ID_NOTA_ENTRADA_DOCUMENTOS").SetAsFloat(ProximaSequencia("TALVO_MAT.SQ_NOTA_ENTRADA_DOCUMENTOS"));
  ds.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
  // Proposes what is still to be apportioned. With an invoice of 1000 and stored rows of 300 and
  // 250, the new row starts with 450.
  if (Num(n.FieldByName("RATEIO_MANUAL")) == 1) ds.FieldByName("VALOR_RATEIO").SetAsFloat(retornaValorPendenteRel());
  // Rows of the other kinds stop here without a TIPO. The save step sets "E", "S" or "R"; a CT-e
  // row must have received its "C" before it is posted.
  if (Texto(n.FieldByName("TIPO_DOCUMENTOS_RELACIONADOS")) != "NP") return;
  ds.FieldByName("ESPECIE").SetAsString("NFP");
  // Producer and property are proposed only as a pair. If the header lacks either one, the fields
  // are emptied for typing, as a property without its producer would not pass ValidaNotaProdutor.
  if (n.FieldByName("CODIGO_FORNECEDOR").IsNull() || n.FieldByName("ID_PROPRIEDADE_RURAL").IsNull()) {
    for (const char* c : {"CODIGO_FORNECEDOR", "CLIENTE_FORNECEDOR", "NP_ID_PROPRIEDADE_RURAL", "DESC_PROPRIEDADE_RURAL"})
      ds.FieldByName(c).Clear();
  } else {
    // The supplier's code serves as the producer's entity code.
    ds.FieldByName("CODIGO_ENTIDADE").SetValue(n.FieldByName("CODIGO_FORNECEDOR").Value());
    ds.FieldByName("CLIENTE_FORNECEDOR").SetValue(n.FieldByName("RAZAO_SOCIAL_FORNECEDOR").Value());
    ds.FieldByName("NP_ID_PROPRIEDADE_RURAL").SetValue(n.FieldByName("ID_PROPRIEDADE_RURAL").Value());
    ds.FieldByName("DESC_PROPRIEDADE_RURAL").SetValue(n.FieldByName("DESC_PROPRIEDADE_RURAL").Value());
  }
  ds.FieldByName("DATA_EMISSAO").SetValue(n.FieldByName("DATA_EMISSAO").Value());
  // "P" does two things: the save step then includes the producer columns in the statement, and
  // reading 7 finds the stored row by it.
  ds.FieldByName("TIPO").SetAsString("P");
  ds.FieldByName("NP_MODELO_DOCUMENTO_FISCAL").SetAsString("4");
}

// Works out the part of the invoice's value not yet apportioned. It uses the stored invoice and
// stored rows, not what is being typed, which is one reason the header is saved before a row is
// added.
double TF_Nota_Entrada_Detalhe_Novo::retornaValorPendenteRel() {
  if (!MainTable) return 0;
  // The left join keeps an invoice without related rows in the result; its sum is null, becomes 0,
  // and the whole value is pending.
  const db::Value pendente = Base().QueryValue(
      "SELECT /*PRG #1754*/ NVL(N.VALOR_TOTAL, 0) - NVL(SUM(D.VALOR_RATEIO), 0) FROM TALVO_MAT.NOTA_ENTRADA N"
      "  LEFT JOIN TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS D ON D.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"
      " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA GROUP BY N.VALOR_TOTAL",
      {{"NOTA", MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}});
  const double v = Num(pendente);
  // Not below zero: with 500 on the invoice and 520 apportioned the difference is -20, and the new
  // row is offered 0.
  return v > 0 ? v : 0;
}

// Refuses a row that would lift the apportioned total above the invoice's value. With 1000 on the
// invoice and 700 on the other rows, 300 passes because 1000 < 1000 is false, while 300.01 is
// refused.
void TF_Nota_Entrada_Detalhe_Novo::validaValorRateioDocRel() {
  if (!MainTable) return;
  db::DataSet& l = q_DocumentosRelacionados;
  const db::Field& total = MainTable->FieldByName("VALOR_TOTAL");
  // The sum and the comparison in the database's decimal arithmetic: exact, no tolerance.
  auto st = Base().Prepare(
      "SELECT /*PRG #1754*/ S, CASE WHEN :TOTAL < S THEN 1 ELSE 0 END FROM ("
      " SELECT NVL(SUM(D.VALOR_RATEIO), 0) + :VALOR S FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS D"
      "  WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND D.ID_NOTA_ENTRADA_DOCUMENTOS <> :ID) X");
  // The total and the row's value come from the screen, the other rows from the table. The row's
  // own key is excluded, so changing a stored 200 to 250 counts 250 and not 450.
  st.BindAll({{"TOTAL", db::Value(Num(total))},
              {"VALOR", db::Value(Num(l.FieldByName("VALOR_RATEIO")))},
              {"NOTA", MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()},
              {"ID", db::Value(Num(l.FieldByName("ID_NOTA_ENTRADA_DOCUMENTOS")))}});
  if (!st.Step() || Num(st.Column(1)) != 1) return;
  Erro("Atenção! O valor do Rateio dos documentos referenciados de Entrada R$ " + db::FloatToStr(Num(st.Column(0))) +
       " ultrapassou o valor da nota Fiscal R$ " + total.DisplayText() + "! Por Favor Verifique!");
  // The message has been shown by now; Abort only breaks off the post, so the row is not stored
  // and the user can correct the value.
  ui::Abort();
}

namespace {
// One add or change in the related-document dialog: the dialog over the invoice, freed and the
// list read again afterwards, also when the step fails.
void NoDialogoDocumento(TF_Nota_Entrada_Detalhe_Novo& tela,
                        const std::function<void(TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo&)>& passo) {
  // The dialog has no owner, so this function must free it. Its address goes into the global
  // pointer before the step runs, because the save step finds the visible page and the typed texts
  // through that pointer.
  auto* dlg = ui::Form::Create<TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo>(nullptr);
  F_Nota_entrada_Detalhe_Documento_Referenciados_Novo = dlg;
  dlg->Liga(&tela);
  // The global pointer is cleared before the dialog is freed, so nothing that runs while the list
  // is read again can reach a dead form. The new reading also replaces the cached row by what is
  // really stored.
  const auto libera = [&tela, dlg] {
    F_Nota_entrada_Detalhe_Documento_Referenciados_Novo = nullptr;
    ui::Free(dlg);
    tela.AbreDocumentosRelacionados();
  };
  // The clean-up runs exactly once on either path: here before the error is passed on, or below
  // after success.
  try {
    passo(*dlg);
  } catch (...) {
    libera();
    throw;
  }
  libera();
}
}  // namespace

// Opens the dialog on a new row. The button's "+", and both the "Adiciona" and "Modifica" items of
// the menu, end up here.
void TF_Nota_Entrada_Detalhe_Novo::b_addDocumentosRelacionadosClick(ui::Component*) {
  if (!MainTable || !b_addDocumentosRelacionados->Enabled()) return;
  db::DataSet& n = *MainTable;
  // The header is stored first; a refused save ends here with its own message.
  if (EmEdicao(n)) {
    // The new row needs a stored invoice to point to, and retornaValorPendenteRel reads the stored
    // value. Edit then puts the header back into the state the user was working in.
    Grava();
    n.Edit();
  }
  NoDialogoDocumento(*this, [this](TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo& dlg) {
    // The list must be open before a row can be inserted, and its parameter must name this
    // invoice; AbreDocumentosRelacionados sees to both.
    if (!q_DocumentosRelacionados.Active()) AbreDocumentosRelacionados();
    dlg.NovoRegistro(q_DocumentosRelacionados);
  });
}

// Opens the dialog on the selected row. Without an open list or a row in it there is nothing to
// change, and the click does nothing.
void TF_Nota_Entrada_Detalhe_Novo::B_modificaRefClick(ui::Component*) {
  if (!MainTable || !B_modificaRef->Enabled() || !q_DocumentosRelacionados.Active() || q_DocumentosRelacionados.IsEmpty())
    return;
  db::DataSet& n = *MainTable;
  // TIPO is compared with the word shown and not with the stored letter, because the readings turn
  // 'I' into "Inconsistência". If that word changes in the SQL it must change here too.
  if (Texto(q_DocumentosRelacionados.FieldByName("TIPO")) == "Inconsistência" && n.State() == db::DataSetState::Edit) {
    ui::MessageDlg("Operação Não Permitida! Não é possível alterar este registro pois não foi encontrado no sistema após a "
                   "importação!Por favor, exclua e lance-o novamente!",
                   ui::mtWarning, ui::mbOK);
    return;
  }
  // The key is copied before the header is saved and the row is looked up by it inside the step,
  // so the change reaches the chosen row wherever the list stands after the save.
  const db::Value id = q_DocumentosRelacionados.FieldByName("ID_NOTA_ENTRADA_DOCUMENTOS").Value();
  // Unlike an add, a change puts the header into edit state first and saves it in each case, then
  // returns it to edit for the user.
  if (!EmEdicao(n)) n.Edit();
  Grava();
  n.Edit();
  NoDialogoDocumento(*this, [this, &id](TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo& dlg) {
    q_DocumentosRelacionados.Locate("ID_NOTA_ENTRADA_DOCUMENTOS", id);
    dlg.AlteraRegistro(q_DocumentosRelacionados);
  });
}

// Removes the selected row with a direct statement, not through the list's cache, so the deletion
// does not wait for a save of the header.
void TF_Nota_Entrada_Detalhe_Novo::b_delDocumentosRelacionadosClick(ui::Component*) {
  if (!MainTable || !b_delDocumentosRelacionados->Enabled() || !q_DocumentosRelacionados.Active() ||
      q_DocumentosRelacionados.IsEmpty())
    return;
  if (ui::MessageDlg("Confirma exclusão do registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
  // Stored at once, apart from the header's pending changes.
  db::Database& banco = DataModule_Library->Database1;
  // Only a transaction begun here is committed or rolled back here. If one is already open, the
  // deletion joins it and its owner decides the outcome.
  const bool propria = !banco.InTransaction();
  if (propria) banco.StartTransaction();
  try {
    Base().ExecuteWith("DELETE /*PRG #1754*/ FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE ID_NOTA_ENTRADA_DOCUMENTOS = :ID",
                   {{"ID", q_DocumentosRelacionados.FieldByName("ID_NOTA_ENTRADA_DOCUMENTOS").Value()}});
    if (propria) banco.Commit();
  } catch (...) {
    // A failed commit may already have ended the transaction, so its state is tested before the
    // rollback. The original error goes on to the caller.
    if (propria && banco.InTransaction()) banco.Rollback();
    throw;
  }
  // Reading again also unlocks the kind and the manual option once the last row is gone, as long
  // as the invoice may be edited.
  AbreDocumentosRelacionados();
}

// --- the save step of a row, run by the dialog's save inside its transaction ---------------------

double TF_Nota_Entrada_Detalhe_Novo::sequencial_nota(TTipo_Nota tipo_nota) {
  // Turns the typed number, with series and species, into the key of exactly one invoice. Nothing
  // found, more than one found, the invoice itself, or a cancelled or denied one gives a message
  // and -1; the caller then only has to abort.
  db::DataSet& l = q_DocumentosRelacionados;
  db::Params p{{"NUMERO", l.FieldByName("NUMERO_DOCUMENTO").Value()}};
  std::string sql;
  if (tipo_nota == tn_Entrada) {
    sql = "SELECT /*PRG #1754*/ N.SEQUENCIAL_NOTA_ENTRADA, N.SITUACAO FROM TALVO_MAT.NOTA_ENTRADA N"
          "  LEFT JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
          "  LEFT JOIN TALVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"
          " WHERE N.NOTA_ENTRADA = :NUMERO AND NVL(N.SERIE, ' ') = :SERIE AND NVL(N.ESPECIE, ' ') = :ESPECIE";
    // For a purchase invoice, series and species must match even when left blank. The query turns
    // a null column into one space and the blank input becomes one space too, so blank finds only
    // invoices without a series, not those of any series.
    const std::string serie = Texto(l.FieldByName("SERIE")), especie = Texto(l.FieldByName("ESPECIE"));
    p.push_back({"SERIE", db::Value(serie.empty() ? " " : serie)});
    p.push_back({"ESPECIE", db::Value(especie.empty() ? " " : especie)});
    // CODIGO_FORNECEDOR holds a document number here, not a code: the readings fill it from CGC.
    // It narrows the search when present, and without it the number, series and species must be
    // enough.
    const std::string cnpj = Texto(l.FieldByName("CODIGO_FORNECEDOR"));
    if (!cnpj.empty()) {
      // By its digits: the row holds the number as typed or as the register keeps it.
      sql += " AND TALVO.SO_NUMERO(CASE WHEN N.CODIGO_CLIENTE IS NOT NULL THEN C.CGC ELSE F.CGC END)"
             " = TALVO.SO_NUMERO(:CNPJ)";
      p.push_back({"CNPJ", db::Value(cnpj)});
    }
  } else {
    sql = "SELECT /*PRG #1754*/ S.SEQUENCIAL_NOTA_SAIDA, S.SITUACAO FROM TALVO_MAT.NOTA_SAIDA S"
          " WHERE S.NOTA_SAIDA = :NUMERO";
    // Load list, series and species narrow the search only when given.
    if (!Vazio(l.FieldByName("SEQUENCIAL_ROMANEIO").Value())) {
      sql += " AND S.SEQUENCIAL_ROMANEIO = :ROMANEIO";
      p.push_back({"ROMANEIO", l.FieldByName("SEQUENCIAL_ROMANEIO").Value()});
    }
    // The column names come from this fixed pair and the values are bound as parameters, so no
    // typed text becomes part of the statement.
    for (const char* c : {"SERIE", "ESPECIE"})
      if (!Texto(l.FieldByName(c)).empty()) {
        sql += std::string(" AND S.") + c + " = :" + c;
        p.push_back({c, db::Value(Texto(l.FieldByName(c)))});
      }
  }
  // Two hits are enough to know the search is ambiguous, so reading stops there. Cancelled
  // invoices are not filtered out and count towards the two; their SITUACAO is examined only when
  // a single invoice remains.
  std::vector<std::pair<db::Value, std::string>> achadas;
  auto st = Base().Prepare(sql);
  st.BindAll(p);
  while (st.Step() && achadas.size() < 2)
    achadas.push_back({st.Column(0), st.Column(1).IsNull() ? std::string() : st.Column(1).AsString()});
  const std::string qual = tipo_nota == tn_Entrada ? "entrada" : "saída";
  if (achadas.empty()) {
    Informa("A nota de " + qual + " informada não foi localizada. Por favor, verifique os dados!");
    return -1;
  }
  if (achadas.size() > 1) {
    Informa("Existe mais de uma nota de " + qual + " cadastrada com os parametros informados. \n"
            "Por favor, localize a nota desejada pelo botão de pesquisa!");
    return -1;
  }
  // Only a purchase invoice can be its own relation. Outgoing invoices have keys of a different
  // table, where an equal number means nothing.
  if (tipo_nota == tn_Entrada && MainTable &&
      Num(achadas[0].first) == Num(MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA"))) {
    Informa("Operação não permitida! A Nota Fiscal que está sendo editada não pode ser relacionada a ela mesma!");
    return -1;
  }
  if (achadas[0].second == "C" || achadas[0].second == "R") {
    Informa("Operação não permitida! Nota Fiscal Cancelada ou Denegada!");
    return -1;
  }
  return Num(achadas[0].first);
}

// True when this invoice does not yet relate the given one. The dialog's visible page tells
// whether the key is that of a purchase or of an outgoing invoice; with no dialog it is taken as
// outgoing.
bool TF_Nota_Entrada_Detalhe_Novo::verificaNotaRelacionada(const db::Value& nota_relacionada) {
  auto* dlg = F_Nota_entrada_Detalhe_Documento_Referenciados_Novo;
  const bool entrada = dlg && dlg->PaginaVisivel() == dlg->ts_nota_entrada;
  // The column is one of two constants and may be joined into the statement; the key itself is
  // bound.
  const std::string coluna = entrada ? "NOTA_ENTRADA_RELACIONADA" : "NOTA_SAIDA_RELACIONADA";
  const int64_t n = Base()
                        .QueryValue("SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS"
                                    " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND " + coluna + " = :REL",
                                    {{"NOTA", MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()},
                                     {"REL", nota_relacionada}})
                        .AsInteger();
  if (n == 0) return true;
  Informa("Documento já relacionado!");
  return false;
}

// The category's PERMITE_RELACIONAR_ROMANEIO decides nothing yet: a load list or an outgoing
// invoice may be related to several purchase invoices.
bool TF_Nota_Entrada_Detalhe_Novo::verificaRomaneioRelacionado(const db::Value&, const db::Value&) { return true; }

// Relates all available outgoing invoices of a load list at once. They are inserted directly, one
// row per invoice, and not through the posted row, which can hold only one relation. If the
// dialog's save fails later, these rows go with its transaction.
void TF_Nota_Entrada_Detalhe_Novo::InsereNotasRomaneioRef(db::DataSet& linha) {
  auto* dlg = F_Nota_entrada_Detalhe_Documento_Referenciados_Novo;
  const db::Value romaneio = linha.FieldByName("SEQUENCIAL_ROMANEIO").Value();
  const db::Value nota = MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
  if (!verificaRomaneioRelacionado(db::Value(), romaneio)) ui::Abort();
  // The invoices of the load list and of the load lists it is the master of.
  std::string sql =
      "SELECT /*PRG #1754*/ S.SEQUENCIAL_NOTA_SAIDA, S.SEQUENCIAL_ROMANEIO, R.SEQUENCIAL_ROMANEIO_MESTRE,"
      "       NVL(R.TRANSBORDO_CARGA, 0)"
      "  FROM TALVO_MAT.NOTA_SAIDA S LEFT JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO"
      " WHERE (S.SEQUENCIAL_ROMANEIO = :ROMANEIO OR R.SEQUENCIAL_ROMANEIO_MESTRE = :MESTRE)"
      "   AND NVL(S.SITUACAO, ' ') NOT IN ('C', 'R')"
      "   AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS D WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
      "                      AND D.NOTA_SAIDA_RELACIONADA = S.SEQUENCIAL_NOTA_SAIDA)";
  // A freight document leaves out what another freight document carries.
  if (vNF_Frete == 1)
    sql += std::string(" AND NOT EXISTS (SELECT 1") + kOutroFrete + " AND D.NOTA_SAIDA_RELACIONADA = S.SEQUENCIAL_NOTA_SAIDA)";
  // The keys are drawn in this order and the list is sorted by key, so the invoices appear by
  // ascending SEQUENCIAL_NOTA_SAIDA.
  sql += " ORDER BY S.SEQUENCIAL_NOTA_SAIDA";
  struct Saida {
    db::Value nota, romaneio;
  };
  // The invoices are collected completely and the statement is closed with its block before the
  // first insert, because the inserts change the very table its NOT EXISTS reads.
  std::vector<Saida> saidas;
  {
    auto st = Base().Prepare(sql);
    st.BindAll({{"ROMANEIO", romaneio}, {"MESTRE", romaneio}, {"NOTA", nota}});
    while (st.Step()) {
      // An invoice of a list marked TRANSBORDO_CARGA is kept under the master list. If list 20 has
      // master 10 and the mark, the row stores 10; without the mark or without a master it stores
      // 20.
      const bool transbordo = !st.Column(2).IsNull() && Num(st.Column(3)) == 1;
      saidas.push_back({st.Column(0), transbordo ? st.Column(2) : st.Column(1)});
    }
  }
  // The query already left out cancelled invoices and those related before, so asking for the same
  // list twice ends here unless new invoices have joined it.
  if (saidas.empty()) {
    Informa("Não existem notas disponíveis para o romaneio informado!");
    ui::Abort();
  }
  for (const Saida& s : saidas)
    Base().ExecuteWith("INSERT /*PRG #1754*/ INTO TALVO_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS,"
                   " SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA_RELACIONADA, NOTA_SAIDA_RELACIONADA, TIPO, SEQUENCIAL_ROMANEIO)"
                   " VALUES (:ID, :NOTA, NULL, :SAIDA, 'S', :ROMANEIO)",
                   {{"ID", db::Value(ProximaSequencia("TALVO_MAT.SQ_NOTA_ENTRADA_DOCUMENTOS"))},
                    {"NOTA", nota},
                    {"SAIDA", s.nota},
                    {"ROMANEIO", s.romaneio}});
  // The posted row itself relates nothing: the dialog's save removes it and the dialog closes.
  if (dlg) {
    dlg->fechaAposGravar = true;
    dlg->idLinhaRomaneio = linha.FieldByName("ID_NOTA_ENTRADA_DOCUMENTOS").Value();
  }
}

// Checks a typed producer invoice step by step: property and producer, required fields, and for an
// NFe the access key against both. The first failure shows its message and aborts the post.
void TF_Nota_Entrada_Detalhe_Novo::ValidaNotaProdutor(db::DataSet& l) {
  const auto vazio = [&l](const char* c) { return Texto(l.FieldByName(c)).empty(); };
  // The rural property belongs to the producer, an entity holding the rancher's role (5).
  const int64_t propria =
      Base()
          .QueryValue("SELECT /*PRG #1754*/ COUNT(*) FROM TALVO_PEC.PROPRIEDADE_RURAL PR"
                      "  JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = PR.ID_ENTIDADE"
                      " WHERE PR.ID_PROPRIEDADE_RURAL = :PROPRIEDADE AND E.CODIGO_ENTIDADE = :ENTIDADE"
                      "   AND EXISTS (SELECT 1 FROM TALVO_VEN.RELACIONAMENTO_ENTIDADE RE"
                      "                 JOIN TALVO_VEN.TIPO_ENTIDADE TE ON TE.ID_TIPO_ENTIDADE = RE.ID_TIPO_ENTIDADE"
                      "                WHERE RE.ID_ENTIDADE = E.ID_ENTIDADE AND TE.CODIGO_TIPO_ENTIDADE = 5)",
                      {{"PROPRIEDADE", l.FieldByName("NP_ID_PROPRIEDADE_RURAL").Value()},
                       {"ENTIDADE", l.FieldByName("CODIGO_ENTIDADE").Value()}})
          .AsInteger();
  // A blank property also lands here, since null matches no record; that is why it is missing from
  // the required fields below. Both property fields are emptied so that the user has to choose
  // again.
  if (propria == 0) {
    Informa("Propriedade Rural inválida para o Pecuarista informado ! ");
    l.FieldByName("NP_ID_PROPRIEDADE_RURAL").Clear();
    l.FieldByName("DESC_PROPRIEDADE_RURAL").Clear();
    ui::Abort();
  }
  // Checked in this order, and only the first missing field is reported, so one attempt gives one
  // message.
  const struct {
    const char* campo;
    const char* mensagem;
  } obrigatorios[] = {{"NP_MODELO_DOCUMENTO_FISCAL", "O modelo do documento fiscal deve ser informado ! "},
                      {"ESPECIE", "A Espécie deve ser informada ! "},
                      {"NUMERO_DOCUMENTO", "O número do documento fiscal deve ser informado ! "},
                      {"SERIE", "A Série deve ser informada ! "},
                      {"DATA_EMISSAO", "A Data de Emissão deve ser informada ! "}};
  for (const auto& o : obrigatorios)
    if (vazio(o.campo)) {
      Informa(o.mensagem);
      ui::Abort();
    }
  // Only the exact text "NFe" calls for an access key. The default "NFP" of a new row ends the
  // checks here.
  if (Texto(l.FieldByName("ESPECIE")) != "NFe") return;
  const std::string chave = Texto(l.FieldByName("CHAVE_ACESSO"));
  if (chave.empty()) {
    Informa("A chave de acesso deve ser informada quando espécie for NFe! ");
    ui::Abort();
  }
  // The property's state (by its postal code's town, else its own) and its registered document:
  // the property's CNPJ, else the producer's, else the entity's digits.
  auto st = Base().Prepare(
      std::string("SELECT /*PRG #1754*/ ES.CODIGO_ORGAO_SEFAZ, ") + compras::kSqlDocumentoPropriedadeRural +
      "  FROM TALVO_PEC.PROPRIEDADE_RURAL PR"
      "  JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = PR.ID_ENTIDADE"
      "  LEFT JOIN TALVO_FIN.CEP CP ON CP.CEP = PR.CEP"
      "  LEFT JOIN TALVO_FIN.CIDADE CI ON CI.ID_CIDADE = CP.CODIGO_CIDADE"
      "  LEFT JOIN TALVO_MAT.ESTADO ES ON ES.UF = NVL(CI.UF, PR.UF)"
      " WHERE PR.ID_PROPRIEDADE_RURAL = :PROPRIEDADE");
  st.BindAll({{"PROPRIEDADE", l.FieldByName("NP_ID_PROPRIEDADE_RURAL").Value()}});
  int uf = 0;
  std::string documento;
  if (st.Step()) {
    uf = static_cast<int>(Num(st.Column(0)));
    documento = st.Column(1).IsNull() ? "" : st.Column(1).AsString();
  }
  // The key has room for 14 digits, while a CPF has 11, so a shorter document is filled with zeros
  // on the left: 12345678901 becomes 00012345678901. Testing the length first matters because 14
  // minus a larger unsigned size would wrap to a huge count.
  const std::string documento14 = documento.size() >= 14 ? documento : std::string(14 - documento.size(), '0') + documento;
  // Counted from 0, the document starts at place 6, after two digits for the state and four for
  // year and month. A key that is too short yields fewer digits and so fails the comparison.
  const std::string naChave = QString::fromStdString(chave).mid(6, 14).toStdString();
  if (naChave != documento14) {
    Erro("O CNPJ " + naChave + " informado na chave de acesso diverge do CNPJ cadastrado na Propriedade rural ou Entidade " +
         documento + " !");
    ui::Abort();
  }
  // Text that is not a whole number becomes -1, a value no key can contain, so it is passed on as
  // a mismatch instead of being taken for 0.
  long long numero = 0, serie = 0;
  if (!db::TryStrToInt(Texto(l.FieldByName("NUMERO_DOCUMENTO")), numero)) numero = -1;
  if (!db::TryStrToInt(Texto(l.FieldByName("SERIE")), serie)) serie = -1;
  auto* dlg = F_Nota_entrada_Detalhe_Documento_Referenciados_Novo;
  const db::Field& emissao = l.FieldByName("DATA_EMISSAO");
  // A date present in the dialog's box takes precedence over the row's field, so the key is
  // compared with what the user sees.
  const db::TDateTime data = dlg && !dlg->edt_data_emissao_np->Text().empty() ? dlg->DataEmissaoDigitada() : Num(emissao);
  // An empty result means the key agrees with state, document, number, series and date; otherwise
  // the result is the message to show.
  const std::string divergencia = ValidaChaveAcesso(chave, uf, documento, "", static_cast<int>(numero),
                                                    static_cast<int>(serie), 55, data);
  if (!divergencia.empty()) {
    Erro(divergencia);
    ui::Abort();
  }
}

// Gives the row its final form. The dialog's visible page decides which relation is demanded and
// stored, then the rules for the apportioned value and the producer invoice follow, and at the end
// the SQL is chosen. A refusal at any step aborts the post.
void TF_Nota_Entrada_Detalhe_Novo::q_DocumentosRelacionadosBeforePost(db::DataSet& l) {
  if (!MainTable) return;
  db::DataSet& n = *MainTable;
  auto* dlg = F_Nota_entrada_Detalhe_Documento_Referenciados_Novo;
  l.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
  const bool nova = l.State() == db::DataSetState::Insert;
  if (dlg) {
    // Cleared at each attempt, so that marks set by InsereNotasRomaneioRef in an earlier, failed
    // save do not close the dialog or remove a row now.
    dlg->fechaAposGravar = false;
    dlg->idLinhaRomaneio = db::Value();
  }
  // Without the dialog there is no page, and the tests below look at dlg first, so the page rules
  // are skipped while the rules for apportionment and producer invoices still apply.
  ui::TabSheet* pagina = dlg ? dlg->PaginaVisivel() : nullptr;
  if (dlg && pagina == dlg->TabCTe && QString::fromStdString(dlg->edt_cte->Text()).trimmed().isEmpty()) {
    Informa("Operação não permitida! CTe não informado!");
    ui::Abort();
  }
  // A row without its kind would be read by no reading of the tab: what was typed must be found.
  if (dlg && pagina == dlg->TabCTe && Texto(l.FieldByName("TIPO")) != "C") {
    Informa("Operação não permitida! O CTe informado não foi localizado para esta nota!");
    ui::Abort();
  }
  if (dlg && pagina == dlg->TabNFP && l.FieldByName("ID_NOTA_FISCAL_PRODUTOR").IsNull()) {
    Informa("Operação não permitida! Uma nota fiscal de produtor deve ser informada!");
    ui::Abort();
  }
  if (dlg && pagina == dlg->ts_nota_entrada) {
    if (QString::fromStdString(dlg->edt_numero_nota_ne->Text()).trimmed().isEmpty() &&
        Vazio(dlg->nota_entrada_relacionada)) {
      Informa("Operação não permitida! Uma nota de entrada deve ser informada!");
      ui::Abort();
    }
    // An invoice already remembered by the dialog is used directly. Only a number typed by hand
    // needs the search, and its result is remembered for the steps below.
    if (Vazio(dlg->nota_entrada_relacionada)) {
      const double achada = sequencial_nota(tn_Entrada);
      if (achada == -1) ui::Abort();
      dlg->nota_entrada_relacionada = db::Value(achada);
    }
    // Only a new row is checked for a duplicate: on a change the stored row itself would be
    // counted and every change refused. For the same reason the relation is written only for a new
    // row, and a change keeps the one it has.
    if (nova && !verificaNotaRelacionada(dlg->nota_entrada_relacionada)) ui::Abort();
    l.FieldByName("TIPO").SetAsString("E");
    if (nova) l.FieldByName("NOTA_ENTRADA_RELACIONADA").SetValue(dlg->nota_entrada_relacionada);
    l.FieldByName("NOTA_SAIDA_RELACIONADA").Clear();
  } else if (dlg && pagina == dlg->ts_nota_saida) {
    // A load list alone relates all its invoices. As soon as a number is given, one invoice is
    // meant, and the list merely narrows the search in sequencial_nota.
    const bool semRomaneio = QString::fromStdString(dlg->edt_romaneio->Text()).trimmed().isEmpty();
    const bool semNumero = QString::fromStdString(dlg->edt_numero_nota_ns->Text()).trimmed().isEmpty();
    if (semRomaneio && semNumero) {
      Informa("Operação não permitida! Um romaneio ou uma nota de saída deve ser informada!");
      ui::Abort();
    }
    if (!semRomaneio && semNumero) {
      InsereNotasRomaneioRef(l);
    } else {
      if (Vazio(dlg->nota_saida_relacionada)) {
        const double achada = sequencial_nota(tn_Saida);
        if (achada == -1) ui::Abort();
        dlg->nota_saida_relacionada = db::Value(achada);
      }
      if (!verificaNotaRelacionada(dlg->nota_saida_relacionada)) ui::Abort();
      if (!verificaRomaneioRelacionado(dlg->nota_saida_relacionada, db::Value())) ui::Abort();
      l.FieldByName("TIPO").SetAsString("S");
      l.FieldByName("NOTA_SAIDA_RELACIONADA").SetValue(dlg->nota_saida_relacionada);
      l.FieldByName("NOTA_ENTRADA_RELACIONADA").Clear();
      // An outgoing invoice may be carried by only one freight document. This is the rule
      // InsereNotasRomaneioRef builds into its query, but a single invoice gets a message naming
      // the first other document instead of being left out.
      if (vNF_Frete == 1) {
        auto st = Base().Prepare(std::string("SELECT /*PRG #1754*/ NE.ESPECIE, NE.NOTA_ENTRADA, NE.SERIE, NE.DATA_ENTRADA") +
                                 kOutroFrete + " AND D.NOTA_SAIDA_RELACIONADA = :SAIDA ORDER BY D.ID_NOTA_ENTRADA_DOCUMENTOS");
        st.BindAll({{"NOTA", n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}, {"SAIDA", dlg->nota_saida_relacionada}});
        if (st.Step()) {
          // Reads a result column as text, with null as empty, so a document without a series
          // still gives a complete message.
          const auto txt = [&st](int i) { return st.Column(i).IsNull() ? std::string() : st.Column(i).AsString(); };
          Informa("Não é permitido referenciar esta nota de saída neste documento de frete pois ela está sendo "
                  "referenciada no documento " + txt(0) + "-" + txt(1) + "-" + txt(2) + " do dia " +
                  (st.Column(3).IsNull() ? std::string() : db::DateToStr(st.Column(3).AsFloat())) + "!");
          ui::Abort();
        }
      }
    }
  } else if (!l.FieldByName("ID_NOTA_FISCAL_PRODUTOR").IsNull()) {
    // Reached when neither invoice page is visible. Both other relations are cleared because the
    // reading of producer invoices takes only rows without them. A CT-e row without a producer
    // invoice passes by and keeps its "C".
    l.FieldByName("TIPO").SetAsString("R");
    l.FieldByName("NOTA_ENTRADA_RELACIONADA").Clear();
    l.FieldByName("NOTA_SAIDA_RELACIONADA").Clear();
  }
  // With the manual option each row needs its own value; null and 0 both count as missing. Only
  // then is the sum compared with the invoice.
  if (Num(n.FieldByName("RATEIO_MANUAL")) == 1) {
    if (Num(l.FieldByName("VALOR_RATEIO")) == 0) {
      Erro("Atenção! Quando a opção Rateio Manual estiver selecionada para os documentos referenciados é obrigatório "
           "preencher o Valor de Rateio!");
      ui::Abort();
    }
    validaValorRateioDocRel();
  }
  // The header's kind decides here, not the page: for other kinds the property and the model are
  // emptied, so no producer data stays on the row, and for "NP" the full check runs.
  const bool produtor = Texto(n.FieldByName("TIPO_DOCUMENTOS_RELACIONADOS")) == "NP";
  if (!produtor) {
    l.FieldByName("NP_ID_PROPRIEDADE_RURAL").Clear();
    l.FieldByName("NP_MODELO_DOCUMENTO_FISCAL").Clear();
  } else {
    ValidaNotaProdutor(l);
  }
  // 0 is no relation: stored as NULL.
  for (const char* c : {"NOTA_ENTRADA_RELACIONADA", "NOTA_SAIDA_RELACIONADA"})
    if (!l.FieldByName(c).IsNull() && Num(l.FieldByName(c)) == 0) l.FieldByName(c).Clear();
  // A producer invoice typed in writes its own columns (on a change, only a row stored as one).
  const bool tipoP = Texto(l.FieldByName("TIPO")) == "P" || Texto(l.FieldByName("TIPO")) == "Nota Fiscal Produtor";
  // The statements are written anew for each post because the previous row may have left the other
  // form behind. A row just typed carries "P", one read back carries "Nota Fiscal Produtor", and
  // both get the producer columns.
  UPD_DocumentosRelacionados.InsertSQL.SetText(tipoP ? Monta(kInsere, kColunasProdutor, kValoresProdutor)
                                                     : Monta(kInsere, "", ""));
  UPD_DocumentosRelacionados.ModifySQL.SetText(Monta(kAltera, tipoP ? kAlteraProdutor : ""));
}
