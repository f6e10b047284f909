// Credit-bureau (PEFIN) items.
//
// TALVO_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN(p_id_serasa_pefin_item):
// the temporary title the slip of an item is made from, in the caller's
// transaction (it never commits). The title takes the item's company, client
// (else the client of the first title the item stands for), number, issue and
// due dates, the slip's value and collection species, the species' bank with
// the bank's default account, the national currency and the first title's
// species; origin "D", not manual. Its key is kept in the item's
// SEQUENCIAL_TITULO_GERADO and returned. The caller deletes the title and
// clears the link once the slip is stored. An item that does not exist is
// refused (ORA-20001).
#include "database/packages/Packages.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace database::packages {

namespace {

db::Value Arg(const std::vector<db::Value>& a, size_t i) { return i < a.size() ? a[i] : db::Value(); }

db::Value GeraBoletoPefin(db::Connection& c, const std::vector<db::Value>& a) {
  const db::Value item = Arg(a, 0);
  if (item.IsNull() || c.QueryValue("SELECT COUNT(*) FROM TALVO_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = :i",
                                    {{"i", item}})
                               .AsInteger() == 0)
    db::RaiseApplicationError(20001, "Item Serasa/PEFIN " + (item.IsNull() ? std::string() : item.AsString()) +
                                         " não encontrado.");
  const db::Value chave = c.QueryValue("SELECT TALVO_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL");
  c.ExecuteWith(
      "INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
      " NUMERO_TITULO, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO, DATA_VENCIMENTO,"
      " DATA_VENCIMENTO_ORIGINAL, VALOR, ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, CODIGO_INDICE,"
      " ORIGEM, MANUAL, NUMERO_TITULO_BANCO)"
      " SELECT :k, I.CODIGO_EMPRESA, I.CODIGO_EMPRESA, NVL(I.NUMERO_TITULO, 'PEFIN-' || I.ID_SERASA_PEFIN_ITEM),"
      "        NVL(I.CODIGO_CLIENTE, (SELECT MAX(T.CODIGO_CLIENTE) FROM TALVO_FIN.TITULO_RECEBER T"
      "                                 JOIN TALVO_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D"
      "                                   ON D.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
      "                                WHERE D.ID_SERASA_PEFIN_ITEM = I.ID_SERASA_PEFIN_ITEM)),"
      "        (SELECT MIN(T.SEQUENCIAL_ESPECIE_TITULO) FROM TALVO_FIN.TITULO_RECEBER T"
      "           JOIN TALVO_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D ON D.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
      "          WHERE D.ID_SERASA_PEFIN_ITEM = I.ID_SERASA_PEFIN_ITEM),"
      "        NVL(I.DATA_EMISSAO, TRUNC(SYSDATE)), I.DATA_VENCIMENTO, I.DATA_VENCIMENTO, I.VALOR_BOLETO,"
      "        I.ID_ESPECIE_COBRANCA, E.CODIGO_BANCO, B.SEQUENCIAL_CONTA_CORRENTE,"
      "        NVL((SELECT MAX(TO_NUMBER(CF.MOEDA_NACIONAL)) FROM TALVO.CONFIG_TALVO CF), 1), 'D', 0, I.NUMERO_TITULO_BANCO"
      "   FROM TALVO_FIN.SERASA_PEFIN_ITEM I"
      "   LEFT JOIN TALVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = I.ID_ESPECIE_COBRANCA"
      "   LEFT JOIN TALVO_FIN.BANCO B ON B.CODIGO_BANCO = E.CODIGO_BANCO"
      "  WHERE I.ID_SERASA_PEFIN_ITEM = :i",
      {{"k", chave}, {"i", item}});
  c.ExecuteWith("UPDATE TALVO_FIN.SERASA_PEFIN_ITEM SET SEQUENCIAL_TITULO_GERADO = :k WHERE ID_SERASA_PEFIN_ITEM = :i",
                {{"k", chave}, {"i", item}});
  return chave;
}

}  // namespace

void RegisterPkgSerasaPefinItem() {
  db::RegisterRoutine("TALVO_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN", db::RoutineKind::Function,
                      [](db::Connection& c, std::vector<db::Value>& a) { return GeraBoletoPefin(c, a); });
}

}  // namespace database::packages
