// The numbers the database keeps once, on either back-end: a second row with a number already
// taken is refused by its unique key, whatever routine wrote it, and the clerk reads the screens'
// refusal for it, never the database's code. Rows the key leaves free (another series, model,
// customer, account; no number or key yet) go in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/tests/OutraMesa.h"

namespace {

struct Chave {
  const char* indice;   // the unique key
  const char* insert;   // one row, :k its primary key, :v the varying value
  db::Value primeiro;   // the row stored first
  db::Value repetido;   // taken again: refused
  db::Value livre;      // what the key leaves free: stored
  const char* recusa;   // what the clerk reads
};

std::vector<Chave> Chaves() {
  return {
      {"TALVO_NFE.UK_NOTA_FISCAL_NUMERO",
       "INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE_DOCUMENTO, "
       "MODELO_DOCUMENTO, EMITENTE) VALUES (:k, 1, 4211, '1', :v, 0)",
       db::Value("55"), db::Value("55"), db::Value("65"),
       "Já existe um documento fiscal da empresa com este modelo, série e número!"},
      // Suppliers' documents kept beside the company's own: their numbers are the suppliers'.
      {"TALVO_NFE.UK_NOTA_FISCAL_NUMERO",
       "INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE_DOCUMENTO, "
       "MODELO_DOCUMENTO, EMITENTE) VALUES (:k, 1, 4211, '1', '55', :v)",
       db::Value(0), db::Value(0), db::Value(1),
       "Já existe um documento fiscal da empresa com este modelo, série e número!"},
      {"TALVO_FIS.UK_CTE_NUMERO",
       "INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO) VALUES (:k, 1, '1', :v)",
       db::Value(77), db::Value(77), db::Value(78), "Já existe um CT-e da empresa com esta série e número!"},
      // Another series is another number.
      {"TALVO_FIS.UK_CTE_NUMERO",
       "INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO) VALUES (:k, 1, :v, 79)",
       db::Value("1"), db::Value("1"), db::Value("2"), "Já existe um CT-e da empresa com esta série e número!"},
      {"TALVO_FIS.UK_CTE_CHAVE",
       "INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, CHAVE_ACESSO) VALUES (:k, 1, :v)",
       db::Value("50270113320456000180570010000000771000000770"),
       db::Value("50270113320456000180570010000000771000000770"), db::Value(),
       "Já existe um documento fiscal com esta chave de acesso!"},
      {"TALVO_FIS.UK_MDFE_CHAVE",
       "INSERT INTO TALVO_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, CHAVE_ACESSO) VALUES (:k, 1, :v)",
       db::Value("50270113320456000180580010000000121000000127"),
       db::Value("50270113320456000180580010000000121000000127"), db::Value(),
       "Já existe um documento fiscal com esta chave de acesso!"},
      {"TALVO_PEC.UK_FRETE_CTRC_NUMERO",
       "INSERT INTO TALVO_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE) VALUES (:k, 1, 2, :v)",
       db::Value("U"), db::Value("U"), db::Value("1"), "Já existe um CTRC com esta série e número nesta empresa!"},
      // A bill without a series (a company in CT-e production without a CT-e series).
      {"TALVO_PEC.UK_FRETE_CTRC_NUMERO",
       "INSERT INTO TALVO_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE) VALUES (:k, 1, 2, :v)",
       db::Value(), db::Value(""), db::Value("1"), "Já existe um CTRC com esta série e número nesta empresa!"},
      {"TALVO_FIS.UK_MDFE_NUMERO",
       "INSERT INTO TALVO_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SERIE, MODELO_CODIGO_DOCUMENTO, NUMERO_MDFE) "
       "VALUES (:k, 1, '1', '58', :v)",
       db::Value(312), db::Value(312), db::Value(313), "Já existe um MDF-e da empresa com esta série e número!"},
      // Without a model the manifest is a 58 all the same.
      {"TALVO_FIS.UK_MDFE_NUMERO",
       "INSERT INTO TALVO_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SERIE, MODELO_CODIGO_DOCUMENTO, NUMERO_MDFE) "
       "VALUES (:k, 1, '1', :v, 312)",
       db::Value(), db::Value("58"), db::Value("99"), "Já existe um MDF-e da empresa com esta série e número!"},
      {"TALVO_PEC.UK_MANIFESTO_CARGA_NUMERO",
       "INSERT INTO TALVO_PEC.MANIFESTO_CARGA (ID_MANIFESTO_CARGA, CODIGO_EMPRESA, NUMERO_MANIFESTO) "
       "VALUES (:k, 1, :v)",
       db::Value(5), db::Value(5), db::Value(6), "Já existe um manifesto com este número nesta empresa!"},
      {"TALVO_FIN.UK_TITULO_RECEBER_NUMERO",
       "INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
       "CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO) VALUES (:k, 1, '883352-1', :v, 1, "
       "TO_DATE('02/01/2027', 'DD/MM/YYYY'))",
       db::Value(984001), db::Value(984001), db::Value(984002),
       "Operação não permitida! Já existe um título a receber com este mesmo número, cliente, data emissão, "
       "espécie e empresa!"},
      // A billed title's number is its invoice's: a printed invoice's titles take its number while
      // another invoice of the client and day still carries it as its provisional one.
      {"TALVO_FIN.UK_TITULO_RECEBER_NUMERO",
       "INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
       "CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO, ORIGEM) VALUES (:k, 1, '883353-1', 984001, 1, "
       "TO_DATE('02/01/2027', 'DD/MM/YYYY'), :v)",
       db::Value("M"), db::Value("M"), db::Value("F"),
       "Operação não permitida! Já existe um título a receber com este mesmo número, cliente, data emissão, "
       "espécie e empresa!"},
      // "Nosso número" compared as a number on its account; "." (none) as often as it comes.
      {"TALVO_FIN.UK_TITULO_RECEBER_NOSSO_NUMERO",
       "INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
       "SEQUENCIAL_CONTA_CORRENTE, NUMERO_TITULO_BANCO) VALUES (:k, 1, 'SB-' || :k, 2, :v)",
       db::Value("18"), db::Value("00000000018"), db::Value("19"),
       "Já existe um boleto com este Nosso Número nesta conta bancária!"},
      {"TALVO_FIN.UK_TITULO_RECEBER_NOSSO_NUMERO",
       "INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
       "SEQUENCIAL_CONTA_CORRENTE, NUMERO_TITULO_BANCO) VALUES (:k, 1, 'SB-' || :k, :v, '18')",
       db::Value(2), db::Value(2), db::Value(3), "Já existe um boleto com este Nosso Número nesta conta bancária!"},
      {"TALVO_VEN.UK_PEDIDO_NUMERO",
       "INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO) VALUES (:k, :v, 984901)",
       db::Value(1), db::Value(1), db::Value(2), "Já existe um pedido com este número nesta empresa!"},
      // A printed, cancelled or denied invoice keeps its number; one still generated carries a
      // provisional number its print replaces.
      {"TALVO_MAT.UK_NOTA_SAIDA_NUMERO",
       "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
       "SITUACAO) VALUES (:k, 1, 984201, '1', 'NF', :v)",
       db::Value("I"), db::Value("C"), db::Value("G"), " Já existe uma Nota impressa com este mesmo número!"},
      {"TALVO_MAT.UK_NOTA_SAIDA_NUMERO",
       "INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
       "SITUACAO) VALUES (:k, 1, 984202, :v, 'NF', 'I')",
       db::Value("1"), db::Value("1"), db::Value("2"), " Já existe uma Nota impressa com este mesmo número!"},
      {"TALVO_FIN.UK_TITULO_PAGAR_NUMERO",
       "INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, "
       "SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR) VALUES (:k, 1, '6380-1', 1, :v)",
       db::Value(370), db::Value(370), db::Value(371),
       "Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, espécie e empresa!"},
      // The kind as typed: one that differs in case only is the save's question, not the key's.
      {"TALVO_MAT.UK_NOTA_ENTRADA_NUMERO",
       "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
       "NOTA_ENTRADA, SERIE, ESPECIE, ORIGEM) VALUES (:k, 1, 370, 6380, '1', :v, 'M')",
       db::Value("NFE"), db::Value("NFE"), db::Value("nfe"),
       "Já existe uma Nota Fiscal lançada com os dados informados!"},
      {"TALVO_MAT.UK_NOTA_ENTRADA_NUMERO",
       "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
       "NOTA_ENTRADA, SERIE, ESPECIE, ORIGEM) VALUES (:k, 1, 370, 6382, :v, 'NFE', 'M')",
       db::Value("1"), db::Value("1"), db::Value("2"), "Já existe uma Nota Fiscal lançada com os dados informados!"},
      // A client's return of the same number as a supplier's invoice of that code.
      {"TALVO_MAT.UK_NOTA_ENTRADA_NUMERO",
       "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
       "CODIGO_CLIENTE, NOTA_ENTRADA, SERIE, ESPECIE, ORIGEM) VALUES (:k, 1, :v, 370, 6381, '1', 'NFE', 'M')",
       db::Value(), db::Value(), db::Value(370), "Já existe uma Nota Fiscal lançada com os dados informados!"},
      {"TALVO_MAT.UK_NOTA_ENTRADA_CHAVE",
       "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CHAVE_ACESSO_NFE) "
       "VALUES (:k, 1, :v)",
       db::Value("50270111222333000181550010000063801000063805"),
       db::Value("50270111222333000181550010000063801000063805"), db::Value(),
       "Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema"},
      {"TALVO_NFE.UK_NOTA_FISCAL_CHAVE",
       "INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO, EMITENTE) "
       "VALUES (:k, 1, :v, 1)",
       db::Value("50270111222333000181550010000063801000063805"),
       db::Value("50270111222333000181550010000063801000063805"), db::Value(),
       "Já existe um documento fiscal com esta chave de acesso!"},
  };
}

std::string Upper(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

TEST(ChavesUnicas, ANumberTakenAgainIsRefusedByItsKeyWithTheScreensWords) {
  auto c = database::NewTestDatabase();
  int k = 0;
  for (const Chave& chave : Chaves()) {
    SCOPED_TRACE(std::string(chave.indice) + " / " + chave.insert);
    const auto grava = [&](const db::Value& v) { c->ExecuteWith(chave.insert, {{"k", ++k}, {"v", v}}); };
    c->StartTransaction();
    grava(chave.primeiro);
    std::string erro;
    try {
      grava(chave.repetido);
    } catch (const db::DbError& e) {
      EXPECT_EQ(e.Code(), db::ora::UniqueConstraint) << e.what();
      erro = e.what();
    }
    ASSERT_FALSE(erro.empty()) << "the number was stored twice";
    EXPECT_NE(Upper(erro).find(chave.indice), std::string::npos) << erro;
    EXPECT_EQ(c->QueryValue("SELECT TALVO.PKG_ERRO.MENSAGEM_ERRO(:m) FROM DUAL", {{"m", erro}}).AsString(),
              chave.recusa);
    // What the key leaves free goes in, twice when it is no number at all.
    grava(chave.livre);
    if (chave.livre.IsNull()) grava(chave.livre);
    c->Rollback();
  }
}

// A title without an account of its own is numbered from its bank's account and keeps that
// account, so its number is keyed per account as every other slip's is.
TEST(ChavesUnicas, ASlipNumberedFromTheBanksAccountKeepsThatAccount) {
  auto c = database::NewTestDatabase();
  c->Execute("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, "
             "NUMERO_BOLETO) VALUES (2, 237, '3003', 17)");
  c->Execute("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, TIPO_NUMERACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE) "
             "VALUES (237, 'Bradesco', 'C', 2)");
  c->Execute("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
             "CODIGO_BANCO) VALUES (1, 1, '4213-1', 237), (2, 1, '4213-2', 237)");
  for (int titulo : {1, 2}) c->ExecuteWith("BEGIN TALVO_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO(:t); END;", {{"t", titulo}});
  EXPECT_EQ(c->QueryValue("SELECT MIN(SEQUENCIAL_CONTA_CORRENTE) || '|' || MAX(SEQUENCIAL_CONTA_CORRENTE) || '|' || "
                          "MIN(NUMERO_TITULO_BANCO) || '|' || MAX(NUMERO_TITULO_BANCO) FROM TALVO_FIN.TITULO_RECEBER")
                .AsString(),
            "2|2|18|19");
  // The same number again on that account is the key's refusal.
  try {
    c->Execute("UPDATE TALVO_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '18' WHERE SEQUENCIAL_TITULO_RECEBER = 2");
    ADD_FAILURE() << "a number taken twice on one account went in";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("UK_TITULO_RECEBER_NOSSO_NUMERO"), std::string::npos) << e.what();
  }
}

// Two desks drawing the "nosso número" of titles of one account at once: the second waits for
// the first's counter and takes the next number, by the account's counter or by the bank's.
TEST(ChavesUnicas, TwoDesksDrawingSlipNumbersOfOneAccountAtOnceGetOneNumberEach) {
  const char* backend = std::getenv("TALVO_TEST_BACKEND");
  if (!backend || std::string(backend) != "postgresql") GTEST_SKIP() << "a second session needs the server";
  auto c = database::NewTestDatabase();
  auto outra = db::testing::OutraSessaoNoServidor(*c);
  for (const char* numeracao : {"C", "B"}) {
    SCOPED_TRACE(numeracao);
    c->Execute("DELETE FROM TALVO_FIN.TITULO_RECEBER");
    c->Execute("DELETE FROM TALVO_FIN.CONTA_CORRENTE");
    c->Execute("DELETE FROM TALVO_FIN.BANCO");
    c->ExecuteWith("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME, TIPO_NUMERACAO_BOLETO, NUMERO_BOLETO) "
                   "VALUES (237, 'Bradesco', :t, 30)",
                   {{"t", numeracao}});
    c->Execute("INSERT INTO TALVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, "
               "NUMERO_BOLETO) VALUES (2, 237, '3003', 17)");
    c->Execute("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
               "CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE) VALUES (1, 1, '4213-1', 237, 2), (2, 1, '4213-2', 237, 2)");
    const auto sorteia = [](int titulo) {
      return [titulo](db::Connection& m) {
        m.ExecuteWith("BEGIN TALVO_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO(:t); END;", {{"t", titulo}});
      };
    };
    db::testing::OutraMesa primeira(*outra, sorteia(1));
    EXPECT_EQ(db::testing::NaMesa(*c, sorteia(2)), "");
    EXPECT_EQ(primeira.Termina(), "");
    EXPECT_EQ(c->QueryValue("SELECT MIN(NUMERO_TITULO_BANCO) || '|' || MAX(NUMERO_TITULO_BANCO) "
                            "FROM TALVO_FIN.TITULO_RECEBER")
                  .AsString(),
              std::string(numeracao) == "C" ? "18|19" : "31|32");
  }
}

}  // namespace
