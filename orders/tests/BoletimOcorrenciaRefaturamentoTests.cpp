// Re-invoicing of returned goods over a bulletin context the test gives: the load list made from
// the returned order's transport, its reuse, the undo, a failing order step that leaves nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/tests/DemoSessionTest.h"
#include "orders/U_BoletimOcorrenciaRefaturamento.h"
#include "platform/db/FormatFloat.h"

namespace {

class ContextoFalso : public IContextoBoletimOcorrencia {
public:
  std::map<std::string, db::Value> boletim, pedido, romaneio;
  bool mantem = false;
  db::Value pendente;
  std::string descricao = "?";
  db::Value Boletim(const std::string& c) const override { return Le(boletim, c); }
  db::Value Pedido(const std::string& c) const override { return Le(pedido, c); }
  db::Value Romaneio(const std::string& c) const override { return Le(romaneio, c); }
  bool MantemPendente() const override { return mantem; }
  void AtualizaBoletim(const db::Value& p, const std::string& d) override {
    pendente = p;
    descricao = d;
  }

private:
  static db::Value Le(const std::map<std::string, db::Value>& m, const std::string& c) {
    auto i = m.find(c);
    return i == m.end() ? db::Value() : i->second;
  }
};

class Refaturamento : public DemoSessionTest {
protected:
  void SetUp() override {
    DemoSessionTest::SetUp();
    Sql("INSERT INTO TALVO_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, REFATURAMENTO, "
        "PENDENTE_REFATURAMENTO) VALUES (77, 5011, 1, 1)");
    x.boletim["ID_BOLETIM_OCORRENCIA_DEV"] = db::Value(77.0);
    x.pedido["CODIGO_EMPRESA"] = db::Value(1.0);
    x.pedido["DATA_EMISSAO"] = session_->QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL");
    x.romaneio["PLACA_VEICULO"] = db::Value("ABC1234");
    x.romaneio["PLACA_CARRETA"] = db::Value("DEF 5678");
    x.romaneio["UF_PLACA"] = db::Value("MS");
    x.romaneio["NUMERO_LACRE"] = db::Value("L-55");
  }
  void Sql(const std::string& s) { session_->Execute(s); }
  std::string Linhas(const std::string& sql) {
    db::Statement st = session_->Prepare(sql);
    std::string out;
    while (st.Step()) {
      std::string linha;
      for (int i = 0; i < st.ColumnCount(); ++i) {
        const db::Value v = st.Column(i);
        linha += (i ? ":" : "") + (v.IsNull() ? std::string("-") : v.IsNumber() ? db::FormatNumber(v.AsFloat()) : v.AsString());
      }
      out += (out.empty() ? "" : " ") + linha;
    }
    return out;
  }
  db::Database& Banco() { return DataModule_Library->Database1; }
  ContextoFalso x;
};

}  // namespace

TEST(RefaturamentoPlaca, SevenCharactersGetABlankAfterTheThird) {
  EXPECT_EQ(refaturamento::FormataPlaca(db::Value(" ABC1234 ")), "ABC 1234");
  EXPECT_EQ(refaturamento::FormataPlaca(db::Value("ABC 1234")), "ABC 1234") << "eight: as read";
  EXPECT_EQ(refaturamento::FormataPlaca(db::Value("")), "");
}

TEST_F(Refaturamento, TheFirstOrderMakesTheLoadListTheSecondReusesItAndUndoRemovesTheOrder) {
  refaturamento::incluirPedidoRomaneioRefaturamento(Banco(), x, 5001, 77);
  const std::string romaneio = Linhas("SELECT SEQUENCIAL_ROMANEIO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001");
  EXPECT_EQ(Linhas("SELECT PLACA_VEICULO, PLACA_CARRETA, UF_PLACA, NUMERO_LACRE, LIBERADO, EXPEDIDO, USUARIO_VISTO "
                   "FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + romaneio),
            "ABC 1234:DEF 5678:MS:L-55:1:1:DEMO");
  EXPECT_EQ(Linhas("SELECT FECHADO, ORDEM_CARREGAMENTO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5001"), "1:0");
  refaturamento::incluirPedidoRomaneioRefaturamento(Banco(), x, 5002, 77);
  EXPECT_EQ(Linhas("SELECT SEQUENCIAL_ROMANEIO FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5002"), romaneio);
  EXPECT_EQ(Linhas("SELECT SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO FROM TALVO_VEN.BOLETIM_PEDIDO_REFATURADO "
                   "WHERE ID_BOLETIM_OCORRENCIA_DEV = 77 ORDER BY 1"),
            "5001:" + romaneio + " 5002:" + romaneio);
  refaturamento::desfazerPedidoRefaturamento(Banco(), x, 5002);
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5002"), "0");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 5002"), "0");
  EXPECT_EQ(Linhas("SELECT SEQUENCIAL_PEDIDO FROM TALVO_VEN.BOLETIM_PEDIDO_REFATURADO WHERE ID_BOLETIM_OCORRENCIA_DEV = 77"),
            "5001");
  EXPECT_EQ(x.descricao, "SIM") << "no longer pending";
  EXPECT_EQ(x.pendente.AsFloat(), 0);
}

// A failing order step leaves neither the new load list nor the link.
TEST_F(Refaturamento, AFailingOrderStepLeavesNothingBehind) {
  const std::string antes = Linhas("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO");
  Sql("CREATE TRIGGER TALVO_VEN.TG_PEDIDO_FALHA BEFORE UPDATE ON TALVO_VEN.PEDIDO FOR EACH ROW "
      "BEGIN RAISE_APPLICATION_ERROR(-20001, 'pedido travado'); END;");
  try {
    refaturamento::incluirPedidoRomaneioRefaturamento(Banco(), x, 5001, 77);
    ADD_FAILURE() << "the order step fails";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Problemas ao Relacionar o Pedido com o Romaneio! \r"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO"), antes);
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TALVO_VEN.BOLETIM_PEDIDO_REFATURADO WHERE ID_BOLETIM_OCORRENCIA_DEV = 77"), "0");
}
