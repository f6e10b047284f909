// talvo-host prints the demo's Kalumbo and Dranvik truck (company 1, load
// list 2350) on the Kalumbo, KalumboNorte and Dranvik order transit guides
// through the real orderpatch, each on the report statement the host gives
// it, and none of them marks a box; and the Vessaro certificate of the
// Lindavar truck (company 15, load list 30), on the per-order statement,
// marks the plant's boxes of every order, also those of order 2333, whose
// product the first order carries too.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/tests/HostLinhaComando.h"
#include "platform/db/Connection.h"

namespace fs = std::filesystem;

namespace {

class HostGuiaKalumboDranvik : public HostLinhaComando {
protected:
  HostGuiaKalumboDranvik() : HostLinhaComando("guia-kalumbo-dranvik", "orderpatch") {}

  std::string Imprime(const std::string& args) {
    const fs::path saida = dir_ / "saida.txt";
    fs::remove(saida);
    const Outcome r = Host(args + " --saida '" + saida.string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    return ReadAll(saida);
  }
  // Each box of a load list: its SIF, document type and number.
  std::map<int, std::string> Caixas(int romaneio) {
    auto c = db::Connection::OpenFile(db_);
    auto st = c->Prepare(
        "SELECT LE.ID_LOTE_ENTRADA, LE.CODIGO_SIF || ' ' || NVL(LE.TIPO_DOCUMENTO, '-') || ' ' ||"
        "       NVL(TO_CHAR(LE.NUMERO_DOCUMENTO), '-')"
        "  FROM TALVO_PCP.LOTE_ENTRADA LE"
        "  JOIN TALVO_VEN.ITEM_PEDIDO_LOTE L ON L.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE"
        "  JOIN TALVO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO"
        "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO"
        " WHERE P.SEQUENCIAL_ROMANEIO = " + std::to_string(romaneio) + " ORDER BY 1");
    std::map<int, std::string> r;
    while (st.Step()) r[static_cast<int>(st.Column(0).AsInteger())] = st.Column(1).AsString();
    return r;
  }
  int64_t DocumentosNasCaixas() {
    return db::Connection::OpenFile(db_)
        ->QueryValue("SELECT COUNT(*) FROM TALVO_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO IS NOT NULL")
        .AsInteger();
  }
};

}  // namespace

TEST_F(HostGuiaKalumboDranvik, TheThreeGuidesPrintTheDemoTruckAndMarkNoBox) {
  const int64_t antes = DocumentosNasCaixas();
  const struct {
    const char* exportacao;
    const char* paginas;
    std::vector<std::string> textos;
  } casos[] = {
      // One row per product and order, the invoices of the whole selection; no memo: the asterisks.
      {"ex_impressao_guia_transito_kalumbo",
       "50 linhas x 136 colunas, Seis, S10cpp, 1 página(s)",
       {"CARNE BOVINA CONGELADA COM OSSO", "FIGADO BOVINO CONGELADO", "883350 a 883351", "CARIMBO OFICIAL",
        "PLACA: QBK7H35", std::string(74, '*')}},
      // The per-order statement; the empty memo's " X" filler after the asterisks.
      {"ex_impressao_guia_transito_kalumbonorte",
       "50 linhas x 136 colunas, Seis, S10cpp, 2 página(s)",
       {"CARNE BOVINA CONGELADA COM OSSO", "FIGADO BOVINO CONGELADO", "883350 a 883351", "PLACA: QBK7H35",
        "002350 / S.I.F", "X X X X X X X X"}},
      // Each invoice on a page of its own: the first closes with its invoice block.
      {"ex_impressao_guia_transito_dranvikbeef",
       "50 linhas x 136 colunas, Seis, S10cpp, 2 página(s)",
       {"CARNE BOVINA CONGELADA COM OSSO", "FIGADO BOVINO CONGELADO", "883350", "883351", "CARIMBO OFICIAL"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.exportacao);
    const std::string texto = Imprime(std::string("--company 1 --print ") + c.exportacao + " 2350 2351");
    EXPECT_NE(texto.find(c.paginas), std::string::npos) << texto;
    for (const std::string& t : c.textos) EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
    EXPECT_EQ(texto.find("não está disponível"), std::string::npos) << texto;
  }
  EXPECT_EQ(DocumentosNasCaixas(), antes) << "the guides write nothing back";
}

TEST_F(HostGuiaKalumboDranvik, TheVessaroCertificateMarksThePlantsBoxesOfEveryOrder) {
  const std::string texto = Imprime("--company 15 --print ex_impressao_certificado_sanitario_vessaro 2331 2332 2333");
  for (const char* t : {"Traseiro bovino resfriado", "Dianteiro bovino congelado", "Sebo bovino industrial", "1601 a 1603"})
    EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
  // The plant's own boxes of orders 2331, 2332 and 2333 carry the certificate;
  // the Velbrio plant's box keeps none.
  const std::map<int, std::string> esperado = {
      {880301, "1515 C 2331"}, {880302, "3310 - -"},    {880303, "1515 C 2331"}, {880304, "1515 C 2331"},
      {880305, "1515 C 2331"}, {880306, "1515 C 2331"}, {880307, "1515 C 2331"}, {880308, "1515 C 2331"}};
  EXPECT_EQ(Caixas(30), esperado);
}
