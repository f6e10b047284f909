#pragma once
// Holds the list of titles to pay against the title routines: the list's
// statement opened for a day (every title, no search) and, for each row, its
// updated, open and settled value and today's rate next to what
// TALVO_FIN.PKG_TITULO_PAGAR and TALVO_FIN.VALOR_INDICE give for that title and day,
// and what it shows of the title's approvals, payments, modalities, exchange
// contracts, electronic payments and sales orders next to a read of that title alone.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "finance/U_Titulo_PagarSql.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/Database.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"

namespace titulo_pagar_teste {

// Each shown column of a title's other tables, as one title's read gives it (:t the title).
inline const std::vector<std::pair<const char*, std::string>>& LeiturasPorTitulo() {
  auto aprovacao = [](const char* tipo) {
    return std::string("SELECT MAX(AP.USUARIO) FROM TALVO_FIN.TITULO_PAGAR_APROVACAO AP WHERE AP.ID_TITULO_PAGAR_APROVACAO ="
                       " (SELECT MAX(A2.ID_TITULO_PAGAR_APROVACAO) FROM TALVO_FIN.TITULO_PAGAR_APROVACAO A2"
                       "   WHERE A2.SEQUENCIAL_TITULO_PAGAR = :t AND A2.TIPO = '") + tipo + "')";
  };
  auto data = [](const char* tipo) {
    return std::string("SELECT TO_CHAR(MAX(AP.DATA), 'DD/MM/YYYY HH24:MI:SS') FROM TALVO_FIN.TITULO_PAGAR_APROVACAO AP"
                       " WHERE AP.SEQUENCIAL_TITULO_PAGAR = :t AND AP.TIPO = '") + tipo + "'";
  };
  auto conta = [](const char* tipo) {
    return std::string("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR_APROVACAO AP WHERE AP.SEQUENCIAL_TITULO_PAGAR = :t"
                       " AND AP.TIPO = '") + tipo + "'";
  };
  const std::string pagamentos =
      " FROM TALVO_FIN.PAGAMENTO_TITULO PG"
      " JOIN TALVO_FIN.MOVIMENTO_BANCARIO MB ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = PG.SEQUENCIAL_MOVIMENTO_BANCARIO";
  const std::string contas =
      " JOIN TALVO_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = MB.SEQUENCIAL_CONTA_CORRENTE";
  const std::string ordens =
      " FROM TALVO_MAT.NOTA_ENTRADA_INVOICE NI JOIN TALVO_VEN.INVOICE INV ON INV.ID_INVOICE = NI.ID_INVOICE"
      " JOIN TALVO_VEN.ORDEM_VENDA OV ON OV.SEQUENCIAL_ORDEM_VENDA = INV.SEQUENCIAL_ORDEM_VENDA"
      " WHERE (NI.SEQUENCIAL_NOTA_ENTRADA = (SELECT T.SEQUENCIAL_NOTA_ENTRADA FROM TALVO_FIN.TITULO_PAGAR T"
      "                                       WHERE T.SEQUENCIAL_TITULO_PAGAR = :t)"
      "        OR NI.SEQUENCIAL_NOTA_ENTRADA IN (SELECT VN.SEQUENCIAL_NOTA_ENTRADA FROM TALVO_MAT.VENCIMENTOS_NOTA VN"
      "                                           WHERE VN.SEQUENCIAL_TITULO_PAGAR = :t))";
  auto ordem = [&ordens](const char* coluna) {
    return std::string("SELECT SUBSTR(LISTAGG(OVS.VALOR, ', '), 1, 100) FROM (SELECT DISTINCT ") + coluna + " VALOR" +
           ordens + " AND " + coluna + " IS NOT NULL ORDER BY 1) OVS";
  };
  static const std::vector<std::pair<const char*, std::string>> leituras = {
      {"EXISTE_APROVACAO", conta("A")},
      {"EXISTE_VISTO", conta("V")},
      {"USUARIO_APROVACAO", aprovacao("A")},
      {"USUARIO_VISTO", aprovacao("V")},
      {"DATA_APROVACAO", data("A")},
      {"DATA_VISTO", data("V")},
      {"CONTRATO_CAMBIO", "SELECT COUNT(*) FROM TALVO_FIN.CONTRATO_CAMBIO CX WHERE CX.SEQUENCIAL_TITULO_PAGAR = :t"},
      {"RETORNO", "SELECT CASE WHEN T.DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM TALVO_FIN.ITEM_PAGAMENTO_ELETRONICO IP"
                  " WHERE IP.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND IP.RETORNO IS NULL) THEN 1 ELSE 0 END"
                  " FROM TALVO_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :t"},
      {"DESCRICAO_MODALIDADE_PAGAMENTO",
       "SELECT CASE WHEN COUNT(DISTINCT M.DESCRICAO_MODALIDADE) > 1 THEN 'DIVERSAS' ELSE MAX(M.DESCRICAO_MODALIDADE) END"
       " FROM TALVO_FIN.TITULO_PAGAR_MODALIDADE M WHERE M.SEQUENCIAL_TITULO_PAGAR = :t"},
      {"CODIGO_BANCO_PAGAMENTO", "SELECT CASE WHEN COUNT(DISTINCT CC.CODIGO_BANCO) > 1 THEN 'DIVERSOS'"
                                 " ELSE TO_CHAR(MAX(CC.CODIGO_BANCO)) END" + pagamentos + contas +
                                     " WHERE PG.SEQUENCIAL_TITULO_PAGAR = :t"},
      {"CODIGO_AGENCIA_PAGAMENTO", "SELECT CASE WHEN COUNT(DISTINCT AG.CODIGO_AGENCIA) > 1 THEN 'DIVERSAS'"
                                   " ELSE MAX(AG.CODIGO_AGENCIA) END" + pagamentos + contas +
                                       " JOIN TALVO_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA"
                                       " WHERE PG.SEQUENCIAL_TITULO_PAGAR = :t"},
      {"NUMERO_CONTA_PAGAMENTO", "SELECT CASE WHEN COUNT(DISTINCT CC.NUMERO_CONTA) > 1 THEN 'DIVERSAS'"
                                 " ELSE MAX(CC.NUMERO_CONTA) END" + pagamentos + contas +
                                     " WHERE PG.SEQUENCIAL_TITULO_PAGAR = :t"},
      {"DOCUMENTO_PAGAMENTO", "SELECT CASE WHEN COUNT(DISTINCT MB.CODIGO_ESPECIE_MOVIMENTO || MB.DOCUMENTO) > 1 THEN 'DIVERSOS'"
                              " ELSE MAX('(' || MB.CODIGO_ESPECIE_MOVIMENTO || ') ' || MB.DOCUMENTO) END" + pagamentos +
                                  " WHERE PG.SEQUENCIAL_TITULO_PAGAR = :t"},
      {"NUMERO_ORDEM_VENDA", ordem("TO_CHAR(OV.NUMERO_ORDEM_VENDA)")},
      {"NUMERO_REFERENCIA_FRIGORIFICO", ordem("OV.NUMERO_REFERENCIA_FRIGORIFICO")},
      {"NUMERO_REFERENCIA_CLIENTE", ordem("OV.NUMERO_REFERENCIA_CLIENTE")},
  };
  return leituras;
}

// The rows the list gave; every value of each equal to the routine's to the
// millionth (well inside the cent).
inline int ConfereValoresComRotinas(db::Database& base, double dia, const std::string& usuario) {
  db::Query q(&base);
  q.SQL().SetLines(titulo_pagar_sql::ListaTitulos());
  AlternaBlocosSql(q, titulo_pagar_sql::BlocosCriterio(), false);
  q.ParamByName("HOJE").SetAsDate(dia);
  for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q.ParamByName(p).SetAsString("S");
  for (const char* p : {"EMPRESA", "CHAVE", "RETORNO_PAGFOR"}) q.ParamByName(p).SetAsFloat(0);
  q.ParamByName("USUARIO").SetAsString(usuario);
  q.Open();
  int linhas = 0;
  for (q.First(); !q.Eof(); q.Next()) {
    ++linhas;
    const db::Params a = {{"t", q.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()}, {"d", dia}};
    const std::string onde = q.FieldByName("NUMERO_TITULO").AsString() + " (" +
                             q.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsString() + ") on " + db::DateToStr(dia);
    for (auto [coluna, rotina] :
         {std::pair{"VALOR_LIQUIDO", "TALVO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(:t, :d)"},
          std::pair{"VALOR_ABERTO", "TALVO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(:t, :d)"},
          std::pair{"VALOR_LIQUIDO_DOLAR", "ROUND(TALVO_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(:t, :d, 1), 2)"},
          std::pair{"COTACAO_HOJE", "NVL(TALVO_FIN.VALOR_INDICE((SELECT CODIGO_INDICE FROM TALVO_FIN.TITULO_PAGAR"
                                    " WHERE SEQUENCIAL_TITULO_PAGAR = :t), :d), 0)"}}) {
      const double esperado = base.Session().QueryValue(std::string("SELECT ") + rotina + " FROM DUAL", a).AsFloat();
      EXPECT_NEAR(q.FieldByName(coluna).AsFloat(), esperado, 1e-6) << coluna << " of " << onde;
    }
    for (const auto& [coluna, leitura] : LeiturasPorTitulo()) {
      const db::Value esperado = base.Session().QueryValue(leitura, {{"t", a[0].value}});
      EXPECT_EQ(q.FieldByName(coluna).AsString(), esperado.AsString()) << coluna << " of " << onde;
    }
  }
  return linhas;
}

}  // namespace titulo_pagar_teste
