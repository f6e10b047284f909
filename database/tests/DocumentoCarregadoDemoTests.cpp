// A processed document loaded by hand into the demo's document manager becomes one of the
// company's received documents with its XML; what the store cannot file is refused whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "database/Schema.h"
#include "database/demo/DemoBuilder.h"
#include "database/demo/DemoDocumentoCarregado.h"
#include "database/demo/DemoTemplate.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

// Builds small NF-e and CT-e documents as text, hands them to ArmazenaDocumentoCarregado on a demo
// database and checks what reached the two received-document tables. The fixture opens a separate
// copy for each test, on the server or in a temporary file, and logs in before any call. Accepted
// documents return their access key; refused ones must throw, leave both tables without the key
// and leave no transaction open.
const char* const kEmpresa1 = "11222333000181";
const char* const kChaveNfe = "50261213320456000180550010000064901133200494";
const char* const kChaveCte = "50261213320456000180570010000064911133200491";

// The recipient is inserted as raw XML, so a test can pass a CNPJ, a CPF or nothing. An empty
// cStat drops the whole protNFe element, which gives a note without a protocol, not one with an
// empty status.
std::string Nfe(const std::string& destinatario, const std::string& cStat = "100") {
  return "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe versao=\"4.00\" Id=\"NFe" +
         std::string(kChaveNfe) +
         "\"><ide><serie>1</serie><nNF>6490</nNF><dhEmi>2026-12-20T10:15:00-04:00</dhEmi></ide>"
         "<emit><CNPJ>13320456000180</CNPJ><xNome>Serra Verde Embalagens e Transportes Ltda</xNome></emit>" +
         destinatario + "<total><ICMSTot><vNF>2100.37</vNF></ICMSTot></total></infNFe></NFe>" +
         (cStat.empty() ? std::string()
                        : "<protNFe versao=\"4.00\"><infProt><cStat>" + cStat + "</cStat></infProt></protNFe>") +
         "</nfeProc>";
}

class DocumentoCarregadoDemo : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's directory;
    // clearing it first removes what an interrupted run with the same id may have left.
    dir_ = fs::temp_directory_path() / ("talvo-documento-carregado-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    database::DemoCredentials cred;
    // This must match the password given to Login at the end of the setup.
    cred.password = "demo";
    cred.rolePassword = "papel";
    if (database::TestsOnServer()) {
      c_ = database::NewServerDemoDatabase(cred);
    } else {
      database::CopyDemoDatabase((dir_ / "demo.db").string(), cred);
      c_ = db::Connection::OpenFile((dir_ / "demo.db").string());
    }
    c_->Login("DEMO", "demo");
  }
  void TearDown() override {
    // The connection is closed before its directory is deleted, because it may still hold demo.db
    // open.
    c_.reset();
    fs::remove_all(dir_);
  }
  // A table name cannot be a bound parameter, so it is joined into the SQL; the key is bound.
  long long Conta(const char* tabela, const std::string& chave) {
    return c_->QueryValue(std::string("SELECT COUNT(*) FROM TALVO_FIS.") + tabela + " WHERE CHAVE = :k", {{"k", chave}})
        .AsInteger();
  }
  fs::path dir_;
  std::unique_ptr<db::Connection> c_;
};

TEST_F(DocumentoCarregadoDemo, AProcessedNfeIsListedForItsRecipientWithItsXmlOnceHoweverOftenLoaded) {
  const std::string xml = Nfe("<dest><CNPJ>11222333000181</CNPJ></dest>");
  EXPECT_EQ(database::ArmazenaDocumentoCarregado(*c_, kEmpresa1, xml), kChaveNfe);
  // The second load must return the same key without an error and, as the counts below show,
  // without a second row in either table.
  EXPECT_EQ(database::ArmazenaDocumentoCarregado(*c_, kEmpresa1, xml), kChaveNfe);
  ASSERT_EQ(Conta("MDE_CONSULTARETORNO", kChaveNfe), 1);
  ASSERT_EQ(Conta("MDE_XMLNFE", kChaveNfe), 1);
  // The last column subtracts the two rows' ids, so 0 means the listed document and its XML share
  // one id. The issue time must keep the clock of the document, 10:15 at -04:00, with no shift to
  // another zone.
  auto st = c_->Prepare(
      "SELECT M.CODIGO_EMPRESA, M.NNF, M.SERIE, M.CNPJ_EMITENTE, M.NOME_EMITENTE, TO_CHAR(M.VALOR_TOTAL, 'FM99990.00'),"
      " TO_CHAR(M.DHEMI, 'DD/MM/YYYY HH24:MI'), M.TIPO_CONSULTA, M.SITUACAO_NFE, M.XML_DOWNLOAD, M.CHAVE_IMPORTADAMANUAL,"
      " NVL(M.IGNORAR_IMPORTACAO, 0), X.ARQUIVO_XML, X.ID_MDECONSULTARETORNO - M.ID_MDECONSULTARETORNO"
      "  FROM TALVO_FIS.MDE_CONSULTARETORNO M JOIN TALVO_FIS.MDE_XMLNFE X ON X.CHAVE = M.CHAVE WHERE M.CHAVE = :k");
  st.Bind("k", db::Value(kChaveNfe));
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.Column(0).AsInteger(), 1);
  EXPECT_EQ(st.Column(1).AsInteger(), 6490);
  EXPECT_EQ(st.Column(2).AsString(), "1");
  EXPECT_EQ(st.Column(3).AsString(), "13320456000180");
  EXPECT_EQ(st.Column(4).AsString(), "Serra Verde Embalagens e Transportes Ltda");
  EXPECT_EQ(st.Column(5).AsString(), "2100.37");
  EXPECT_EQ(st.Column(6).AsString(), "20/12/2026 10:15");
  EXPECT_EQ(st.Column(7).AsString(), "NFE");
  EXPECT_EQ(st.Column(8).AsString(), "AUTORIZADA");
  EXPECT_EQ(st.Column(9).AsString(), "S");
  EXPECT_EQ(st.Column(10).AsString(), "S");
  EXPECT_EQ(st.Column(11).AsInteger(), 0);
  EXPECT_EQ(st.Column(12).AsString(), xml);
  EXPECT_EQ(st.Column(13).AsInteger(), 0);
}

TEST_F(DocumentoCarregadoDemo, ACteIsFiledWithItsServiceTotal) {
  // The total comes from vTPrest, as a CT-e has no vNF. This document names no recipient and is
  // still filed, while an NF-e without one is refused.
  const std::string xml =
      "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><CTe><infCte versao=\"4.00\" Id=\"CTe" +
      std::string(kChaveCte) +
      "\"><ide><serie>1</serie><nCT>6491</nCT><dhEmi>2026-12-21T08:00:00-04:00</dhEmi></ide><emit><CNPJ>13320456000180"
      "</CNPJ><xNome>Serra Verde</xNome></emit><vPrest><vTPrest>180.00</vTPrest></vPrest></infCte></CTe><protCTe><infProt>"
      "<cStat>100</cStat></infProt></protCTe></cteProc>";
  EXPECT_EQ(database::ArmazenaDocumentoCarregado(*c_, kEmpresa1, xml), kChaveCte);
  EXPECT_EQ(c_->QueryValue("SELECT TIPO_CONSULTA || ' ' || TO_CHAR(VALOR_TOTAL, 'FM9990.00') || ' ' || NNF"
                           "  FROM TALVO_FIS.MDE_CONSULTARETORNO WHERE CHAVE = :k",
                           {{"k", kChaveCte}})
                .AsString(),
            "CTE 180.00 6491");
}

TEST_F(DocumentoCarregadoDemo, WhatTheStoreCannotFileIsRefusedAndNothingIsWritten) {
  // Each message is a fragment looked for inside the exception's text. In "no company" the
  // recipient matches the CNPJ passed in, so only the search for the company can refuse it. A
  // status of 539 is refused with the same words as a missing protocol.
  const struct {
    const char* caso;
    std::string empresa, xml, mensagem;
  } casos[] = {
      {"a CPF", kEmpresa1, Nfe("<dest><CPF>12345678909</CPF></dest>"), "o destinatário é o CPF 12345678909"},
      {"another firm", kEmpresa1, Nfe("<dest><CNPJ>99888777000166</CNPJ></dest>"),
       "o destinatário é o CNPJ 99888777000166"},
      {"no recipient", kEmpresa1, Nfe(""), "o documento não tem destinatário"},
      {"no protocol", kEmpresa1, Nfe("<dest><CNPJ>11222333000181</CNPJ></dest>", ""), "não traz o protocolo"},
      {"a refused note", kEmpresa1, Nfe("<dest><CNPJ>11222333000181</CNPJ></dest>", "539"), "não traz o protocolo"},
      {"no company", "99888777000166", Nfe("<dest><CNPJ>99888777000166</CNPJ></dest>"),
       "Nenhuma empresa tem o CNPJ 99888777000166"},
      {"no key", kEmpresa1, "<nfeProc><NFe><infNFe Id=\"NFe123\"/></NFe></nfeProc>", "chave de acesso"},
      {"no XML", kEmpresa1, "não é um documento", "XML legível"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    try {
      database::ArmazenaDocumentoCarregado(*c_, c.empresa, c.xml);
      // Reached only when nothing was thrown; it records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << "stored";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.mensagem), std::string::npos) << e.what();
    }
    EXPECT_EQ(Conta("MDE_CONSULTARETORNO", kChaveNfe), 0);
    EXPECT_EQ(Conta("MDE_XMLNFE", kChaveNfe), 0);
    // All cases share one connection, so a transaction left open by one refusal would carry into
    // the next.
    EXPECT_FALSE(c_->InTransaction());
  }
}

}  // namespace
