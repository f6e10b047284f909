// The demo's NF-e 6320 of supplier 13320, its advances declined: its two instalments become titles
// of the invoice with company 1's default species, company 1 as the local company and the invoice's
// index, numbered by due date.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/tests/DemoCompras.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSenha = "Senha-Titulos-7c2";
constexpr const char* kSenhaPapel = "ROLE7TITULOS";
const fs::path kNFe =
    fs::path(TALVO_SOURCE_DIR) / "database/demo/dadosxml/nfe/50261213320456000180550010000063201133200010.xml";

class GravacaoTitulosDemo : public compras_teste::DemoCompras {
 protected:
  GravacaoTitulosDemo() : DemoCompras("talvo-gravacao-titulos-demo", kSenha, kSenhaPapel) {}
};

TEST_F(GravacaoTitulosDemo, TheNFeInstalmentsBecomeTitlesOfTheInvoice) {
  // The day comes from the database clock with its time cut off, and it is used only as the entry
  // date. The due dates expected below are fixed text, so they don't move with the day the test
  // runs.
  const double hoje = std::floor(session_->QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL").AsFloat());
  std::ifstream in(kNFe, std::ios::binary);
  std::ostringstream xml;
  xml << in.rdbuf();
  compras::ImportacaoXml m(compras::ImportacaoXml::Geracao::V3, modulo_.Database1);
  m.CodigoEmpresa = 1;
  m.UfEmpresa = "MS";
  m.nEspecie = "NFE";
  m.CarregaXML(xml.str());
  m.ExecutaWS("NFE");
  // The answer has to be queued before CarregaDadosNotaFiscal, the call that raises the question.
  // Replying No keeps the supplier's advances out of the rows that InsereTitulos later turns into
  // titles.
  messages->ExpectDlg(
      "Foram localizados adiantamentos lançados para esse fornecedor. Deseja selecionar os títulos "
      "para adicionar na Nota Entrada?",
      ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrNo);
  m.CarregaDadosNotaFiscal();
  m.edt_Data = db::FormatDateTime("dd/mm/yyyy", hoje);
  // The invoice the save's header step would have written (the demo's key block of the titles).
  session_->Execute(
      "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
      "CODIGO_FORNECEDOR,"
      " CODIGO_INDICE, VALOR_TOTAL, SITUACAO) VALUES (13395, 1, 6320, '1', 13320, 1, 2100, 'A')");
  // Called directly with the key of the row just inserted, which must already exist because the
  // titles are tied to it and carry its index.
  m.InsereTitulos(13395);
  std::string titulos;
  // The outer join keeps a title whose species has no match, so it would show up as a blank in the
  // text instead of dropping out.
  auto st = session_->Prepare(
      "SELECT T.NUMERO_TITULO, TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY'), T.VALOR, E.CODIGO_ESPECIE, "
      "T.CODIGO_EMPRESA_LOCAL,"
      "       T.CODIGO_FORNECEDOR, T.CODIGO_INDICE"
      "  FROM TALVO_FIN.TITULO_PAGAR T"
      "  LEFT JOIN TALVO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
      " WHERE T.SEQUENCIAL_NOTA_ENTRADA = 13395 ORDER BY T.NUMERO_TITULO");
  while (st.Step())
    titulos += st.Column(0).AsString() + " " + st.Column(1).AsString() + " " +
               db::FormatFloat("0.00", st.Column(2).AsFloat()) + " " + st.Column(3).AsString() + " " +
               st.Column(4).AsString() + " " + st.Column(5).AsString() + " " + st.Column(6).AsString() + ";";
  // Comparing the whole text also catches a missing or extra title. The two values, 1050 + 1050,
  // add up to the invoice's 2100.
  EXPECT_EQ(titulos, "6320-1 27/01/2027 1050,00 DUP 1 13320 1;6320-2 26/02/2027 1050,00 DUP 1 13320 1;");
  // The titles alone would not prove that the question about advances was asked.
  messages->VerifyDone();
}

}  // namespace
