// The send of a load list to the freight platform against the fake: the
// countdown that closes the load, the protocols stored, the load record's
// vehicles and driver, the call frame (address, token header, rewritten
// request) and the integration log.
#include <gtest/gtest.h>

#include "database/Schema.h"
#include "freight/MultiCTe.h"
#include "freight/tests/FakePlataforma.h"
#include "freight/tests/RespostasCargas.h"
#include "platform/db/Connection.h"
#include "foundation/U_Datamodule_Library.h"
#include "freight/U_MultiCTeTela.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/testing/ScreenTest.h"

#include <atomic>

using freight::MultiCTe;
using freight::testing::FakePlataforma;
using freight::testing::RespostaFalsa;
namespace resp = freight::testing::respostas;

namespace {

const char* const kToken = "tk-9f8e7d6c5b4a";

class MultiCTeEnvio : public ::testing::Test {
public:
  void TestBody() override {}
  void SetUp() override {
    session_ = database::NewTestDatabase();
    base_.AttachHandle(session_.get());
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, CIDADE, INSCRICAO_ESTADUAL) "
        "VALUES (1, 'Frigorífico Serra Azul', '11222333000181', 'Campo Grande', '283456789')");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, TIPO_ENTIDADE, FANTASIA) "
        "VALUES (50, 'Transportes Rápidos', '44555666000199', 'J', 'Rápidos')");
    Sql("INSERT INTO TALVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, CGC, RNTC, "
        "LIBERACAO_PAGAMENTO) VALUES (5, 50, 'Transportes Rápidos Ltda', '44555666000199', '12345678', 1)");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, TIPO_ENTIDADE) "
        "VALUES (60, 'João Motorista', '12345678909', 'F')");
    Sql("INSERT INTO TALVO_RH.FUNCIONARIO (ID_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (7, 'João Motorista', 60)");
    Sql("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA, "
        "PLACA_VEICULO, UF_PLACA, CODIGO_MOTORISTA, TIPO_TRANSPORTE) VALUES (700, 1, 5, 'ABC-1D23', 'MS', 7, 'TE')");
    Sql("INSERT INTO TALVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, TOKEN) VALUES (1, 'MultiCTe', :u, :t)",
        {{"u", f_.Endereco() + "/SGT.WebService"}, {"t", kToken}});
    Sql("INSERT INTO TALVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_API, NOME_RECURSO, ID_INTEGRACAO_RECURSO) "
        "VALUES (1, 'AdicionarCarga', 11)");
    Sql("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, ID_INTEGRACAO_API_MULTI_CTE, CODIGO_FILIAL_INTEG_MULTI_CTE) "
        "VALUES (1, 1, 33)");
    // The platform numbers each accepted load: load 9100, order 9100 + n.
    f_.Trata(resp::kAcaoAdicionarCarga, [this](const freight::testing::PedidoRecebido&) {
      if (recusas_ > 0) {
        --recusas_;
        return RespostaFalsa{.body = resp::AdicionarCargaRecusada(400, "CNPJ do destinatário inválido.")};
      }
      return RespostaFalsa{.body = resp::AdicionarCargaAceita(9100, 9100 + ++aceitas_)};
    });
    f_.Responde(resp::kAcaoSituacaoCarga, {.body = resp::SituacoesCarga({{9100, "700", "AgNFe", ""}})});
  }
  void TearDown() override { base_.DetachHandle(); }

public:
  void Sql(const std::string& s, const db::Params& p = {}) { session_->ExecuteWith(s, p); }
  db::Value Valor(const std::string& s) { return session_->QueryValue(s); }

  // An invoice of order `pedido` on the load list, in a situation.
  void Nota(int pedido, const std::string& situacao, int integrado = -1) {
    Sql("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO) "
        "VALUES (:p, 1, :p, 700)", {{"p", pedido}});
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO) "
        "VALUES (:p, 1, 700, :p)", {{"p", pedido}});
    Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, NUMERO_DOCUMENTO, "
        "SITUACAO, NOME_DEST, CNPJ_CPF_DEST, PESO_BRUTO, PESO_LIQUIDO) VALUES (:p + 1000, 1, :p, :p + 5000, :s, "
        "'Açougue Central', '99888777000166', 1250.5, 1200.25)",
        {{"p", pedido}, {"s", situacao}});
    Sql("INSERT INTO TALVO_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA_FISCAL, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, "
        "DESCRICAO, UNIDADE, QUANTIDADE, VALOR_UNITARIO) VALUES (:p, :p + 1000, 1, '1001', 'Carcaça bovina', 'KG', 10, "
        "21.35)",
        {{"p", pedido}});
    if (integrado >= 0)
      Sql("INSERT INTO TALVO_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, INTEGRADO, "
          "PROTOCOLO_INTEGRACAO, PROTOCOLO_INTEGRACAO_CARGA) VALUES (:p, 700, :p, :i, 8000 + :p, 8000)",
          {{"p", pedido}, {"i", integrado}});
  }

  std::vector<std::string> Envia(bool reenvio = false) {
    MultiCTe m(base_, 700);
    m.caFile = f_.Certificado();
    std::vector<std::string> linhas;
    m.exibirLog = [&](const std::string& t, int cor) {
      linhas.push_back((cor == freight::kCorErro ? "ERRO " : cor == freight::kCorSucesso ? "OK " : "") + t);
    };
    m.Envia(reenvio);
    return linhas;
  }
  std::vector<std::string> Cargas() {
    std::vector<std::string> r;
    for (const auto& p : f_.Pedidos())
      if (p.soapAction == resp::kAcaoAdicionarCarga) r.push_back(p.body);
    return r;
  }
  static bool Tem(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }
  static std::string Juntas(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& l : v) s += l + "\n";
    return s;
  }

  FakePlataforma f_;
  std::unique_ptr<db::Connection> session_;
  db::Database base_;
  int aceitas_ = 0;
  std::atomic<int> recusas_ = 0;
};

// Which invoice closes the load: only the invoices that go count down.
TEST_F(MultiCTeEnvio, TheLastInvoiceThatGoesClosesTheLoadAndItsProtocolIsStored) {
  struct Caso {
    const char* nome;
    std::vector<std::string> situacoes;
    std::vector<bool> fecha;  // per call
  } casos[] = {
      {"one authorised", {"A"}, {true}},
      {"two authorised and a cancelled one", {"A", "A", "C"}, {false, true}},
      {"a cancelled one first", {"C", "T", "A"}, {false, true}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    for (size_t i = 0; i < c.situacoes.size(); ++i) Nota(static_cast<int>(i) + 1, c.situacoes[i]);
    const auto log = Envia();
    const auto cargas = Cargas();
    ASSERT_EQ(cargas.size(), c.fecha.size()) << Juntas(log);
    for (size_t i = 0; i < cargas.size(); ++i)
      EXPECT_TRUE(Tem(cargas[i], std::string("<FecharCargaAutomaticamente>") + (c.fecha[i] ? "true" : "false")))
          << i << cargas[i];
    EXPECT_EQ(Valor("SELECT PROTOCOLO_INTEGRACAO FROM TALVO_VEN.ROMANEIO_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 700")
                  .AsFloat(),
              9100);
    EXPECT_EQ(Valor("SELECT SITUACAO_CARGA_MULTICTE FROM TALVO_VEN.ROMANEIO_MULTICTE").AsString(), "AgNFe");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_MULTICTE WHERE INTEGRADO = 0 AND PROTOCOLO_INTEGRACAO_CARGA = 9100")
                  .AsFloat(),
              static_cast<double>(c.fecha.size()));
    EXPECT_EQ(Valor("SELECT PROTOCOLO_INTEGRACAO FROM TALVO_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO = " +
                    std::to_string(c.situacoes[0] == "C" ? 2 : 1))
                  .AsFloat(),
              9101);
    TearDown();
    f_.Limpa();
    aceitas_ = 0;
  }
}

TEST_F(MultiCTeEnvio, AnInvoiceStillBeingTypedStopsTheSendBeforeAnyCall) {
  Nota(1, "A");
  Nota(2, "D");
  const auto log = Envia();
  EXPECT_TRUE(Cargas().empty());
  EXPECT_TRUE(Tem(Juntas(log), "ERRO Erro no envio da Carga. (\nExiste(m) Nota(s) com a situação \"")) << Juntas(log);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_MULTICTE").AsFloat(), 0);
  // no platform row: no situation query either
  for (const auto& p : f_.Pedidos()) EXPECT_NE(p.soapAction, resp::kAcaoSituacaoCarga);
}

TEST_F(MultiCTeEnvio, ConfigurationChecks) {
  struct Caso {
    const char* sql;
    const char* texto;
  } casos[] = {
      {"UPDATE TALVO_VEN.PARAMETROS SET ID_INTEGRACAO_API_MULTI_CTE = NULL",
       "É necessário configurar a API de Integração Multi CTe."},
      {"UPDATE TALVO_VEN.PARAMETROS SET CODIGO_FILIAL_INTEG_MULTI_CTE = 0",
       "É necessário configurar o Código Filial da Integração Multi CTe."},
      {"UPDATE TALVO_MAT.INTEGRACAO_API SET TOKEN = NULL",
       "É necessário configurar o Token de Integração Multi CTe na API MultiCTe."},
  };
  Nota(1, "A");
  for (const Caso& c : casos) {
    session_->Execute("SAVEPOINT caso");
    Sql(c.sql);
    const auto log = Envia();
    EXPECT_TRUE(Tem(Juntas(log), c.texto)) << Juntas(log);
    EXPECT_TRUE(Cargas().empty());
    session_->Execute("ROLLBACK TO SAVEPOINT caso");
  }
}

TEST_F(MultiCTeEnvio, AResendSendsEveryInvoiceAgainWithoutClosingAndResetsTheTie) {
  Nota(1, "A", 1);
  Nota(2, "A", 1);
  Sql("INSERT INTO TALVO_VEN.ROMANEIO_MULTICTE (ID_ROMANEIO_MULTICTE, SEQUENCIAL_ROMANEIO, PROTOCOLO_INTEGRACAO) "
      "VALUES (1, 700, 8000)");
  Envia(true);
  const auto cargas = Cargas();
  ASSERT_EQ(cargas.size(), 2u);
  for (const auto& c : cargas) EXPECT_TRUE(Tem(c, "<FecharCargaAutomaticamente>false")) << c;
  EXPECT_EQ(Valor("SELECT SUM(INTEGRADO) FROM TALVO_VEN.ITEM_MULTICTE").AsFloat(), 0);
  EXPECT_EQ(Valor("SELECT MIN(PROTOCOLO_INTEGRACAO) FROM TALVO_VEN.ITEM_MULTICTE").AsFloat(), 9101);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_MULTICTE").AsFloat(), 2);
  // a plain send of integrated invoices sends nothing
  Sql("UPDATE TALVO_VEN.ITEM_MULTICTE SET INTEGRADO = 1");
  f_.Limpa();
  Envia(false);
  EXPECT_TRUE(Cargas().empty());
}

TEST_F(MultiCTeEnvio, VehiclesAndDriver) {
  Sql("INSERT INTO TALVO_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO) VALUES (41, 'Cavalo 6x2')");
  Sql("INSERT INTO TALVO_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO) VALUES (42, 'Carreta baú')");
  Sql("INSERT INTO TALVO_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO) VALUES (43, 'Carreta frigorífica')");
  Sql("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, CODIGO_TIPO, TIPO_RODADO, TIPO_CARROCERIA) "
      "VALUES (1, 'ABC1D23', 41, '03', '05')");
  Sql("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, CODIGO_TIPO) VALUES (2, 'CAR-0001', 42)");
  Sql("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, CODIGO_TIPO) VALUES (3, 'CAR0002', 43)");
  Sql("UPDATE TALVO_VEN.ROMANEIO SET PLACA_CARRETA = 'CAR 0001', PLACA_CARRETA2 = 'CAR0002'");
  Nota(1, "A");
  Nota(2, "A");
  Envia();
  auto cargas = Cargas();
  ASSERT_EQ(cargas.size(), 2u);
  for (const auto& c : cargas) {
    // the truck with two trailers, the load's model the second trailer's
    EXPECT_TRUE(Tem(c, "<Placa>ABC1D23</Placa>")) << c;
    const auto reboques = c.substr(c.find("<Reboques"), c.find("</Reboques>") - c.find("<Reboques"));
    EXPECT_TRUE(Tem(reboques, "<Placa>CAR0001</Placa>")) << reboques;
    EXPECT_TRUE(Tem(reboques, "<Placa>CAR0002</Placa>")) << reboques;
    EXPECT_TRUE(Tem(c, "<TipoCarroceria>Sider</TipoCarroceria>")) << c;  // '05' is 6
    // the load's own model: the second trailer's code only
    EXPECT_TRUE(Tem(c, "<CodigoIntegracao>43</CodigoIntegracao></q:ModeloVeicular><q:Motoristas")) << c;
    // one driver, namespaced as the platform reads it
    EXPECT_TRUE(Tem(c, "<Motorista xmlns=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador."
                       "Carga\">"))
        << c;
    EXPECT_TRUE(Tem(c, "<Produto xmlns=\"http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador."
                       "Pedido\">"))
        << c;
    EXPECT_TRUE(Tem(c, "12345678909")) << c;
  }

  // without a truck and without a driver: no vehicle, no model, no drivers
  SetUp();
  Sql("UPDATE TALVO_VEN.ROMANEIO SET PLACA_VEICULO = NULL, PLACA_CARRETA = 'CAR0001', CODIGO_MOTORISTA = NULL");
  Nota(1, "A");
  f_.Limpa();
  Envia();
  cargas = Cargas();
  ASSERT_EQ(cargas.size(), 1u);
  EXPECT_FALSE(Tem(cargas[0], "<Veiculo>")) << cargas[0];
  EXPECT_FALSE(Tem(cargas[0], "<ModeloVeicular>")) << cargas[0];
  EXPECT_FALSE(Tem(cargas[0], "<Motorista ")) << cargas[0];
}

TEST_F(MultiCTeEnvio, CallFrameAddressTokenHeaderAndLog) {
  Sql("UPDATE TALVO_MAT.INTEGRACAO_API SET URL = URL || '/'");
  Nota(1, "A");
  recusas_ = 1;
  auto log = Envia();
  ASSERT_EQ(Cargas().size(), 1u);
  const auto pedidos = f_.Pedidos();
  EXPECT_EQ(pedidos[0].path, "/SGT.WebService//Cargas.svc");
  EXPECT_TRUE(Tem(pedidos[0].body, std::string("<Token xmlns=\"Token\">") + kToken + "</Token>")) << pedidos[0].body;
  EXPECT_TRUE(Tem(Juntas(log), "ERRO Erro no envio da Carga. (\nCódigo Retorno: 400 Mensagem: CNPJ do destinatário "
                               "inválido.)"))
      << Juntas(log);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_MULTICTE").AsFloat(), 0);
  EXPECT_EQ(Valor("SELECT SITUACAO || '|' || RESOLVE_INTEGRACAO || '|' || CHAVE || '|' || MENSAGEM_RETORNO "
                  "FROM TALVO_MAT.INTEGRACAO_LOG")
                .AsString(),
            "Integração Pendente|1|1001|400 - CNPJ do destinatário inválido.");

  // accepted on the second try: the one entry concluded, with the second call's texts
  log = Envia();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.INTEGRACAO_LOG").AsFloat(), 1);
  EXPECT_EQ(Valor("SELECT SITUACAO || '|' || RESOLVE_INTEGRACAO || '|' || IDENTIFICADOR "
                  "FROM TALVO_MAT.INTEGRACAO_LOG")
                .AsString(),
            "Integração Concluída|0|Adicionar Cargar: Romaneio(700) Nota Fiscal (5001) Protocolo Integracao (9101)");
  EXPECT_TRUE(Tem(Valor("SELECT JSON_RETORNO FROM TALVO_MAT.INTEGRACAO_LOG").AsString(), "9101"));
  const std::string envio = Valor("SELECT JSON_ENVIO FROM TALVO_MAT.INTEGRACAO_LOG").AsString();
  EXPECT_TRUE(Tem(envio, "<AdicionarCarga")) << envio;
  EXPECT_FALSE(Tem(envio, kToken)) << envio;

  // a missing resource: the red log text, and the send goes on
  Sql("DELETE FROM TALVO_MAT.INTEGRACAO_RECURSO");
  Sql("DELETE FROM TALVO_VEN.ITEM_MULTICTE");
  log = Envia();
  EXPECT_TRUE(Tem(Juntas(log), "ERRO Erro na Geração do Log. (\nNão foi possível gerar log do recurso:AdicionarCarga. "
                               "Verifique se está cadastrado no Console de Integração.\n)"))
      << Juntas(log);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_MULTICTE").AsFloat(), 1);
}

TEST_F(MultiCTeEnvio, Code500CountsOnlyWithItsProtocols) {
  Nota(1, "A");
  std::string resposta = FakePlataforma::Envelope(
      "AdicionarCarga", resp::Cabeca(500, "") + "<a:Objeto i:nil=\"true\"/>" + resp::Status(false));
  f_.Trata(resp::kAcaoAdicionarCarga, [&](const freight::testing::PedidoRecebido&) { return RespostaFalsa{.body = resposta}; });
  auto log = Envia();
  EXPECT_TRUE(Tem(Juntas(log), "Código Retorno: 500")) << Juntas(log);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_MULTICTE").AsFloat(), 0);

  std::string aceita = resp::AdicionarCargaAceita(9100, 9101);
  aceita.replace(aceita.find(">200<"), 5, ">500<");
  resposta = aceita;
  log = Envia();
  EXPECT_EQ(Valor("SELECT PROTOCOLO_INTEGRACAO FROM TALVO_VEN.ITEM_MULTICTE").AsFloat(), 9101) << Juntas(log);
  EXPECT_EQ(Valor("SELECT RESOLVE_INTEGRACAO FROM TALVO_MAT.INTEGRACAO_LOG").AsFloat(), 0);
}

// The screen: the header before and after a send, the send's lines in the pane.
class MultiCTeTela : public ui::testing::ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    cenario_.SetUp();
    anterior_ = DataModule_Library;
    DataModule_Library = &modulo_;
    modulo_.Database1.AttachHandle(cenario_.session_.get());
  }
  void TearDown() override {
    if (f) ui::Free(f);
    modulo_.Database1.DetachHandle();
    DataModule_Library = anterior_;
    cenario_.TearDown();
    ScreenTest::TearDown();
  }
  MultiCTeEnvio cenario_;
  TDataModule_Library modulo_;
  TDataModule_Library* anterior_ = nullptr;
  TF_MultiCTe* f = nullptr;
};

TEST_F(MultiCTeTela, SendShowsEachStepAndTheLoadsSituation) {
  cenario_.Nota(1, "A");
  cenario_.Nota(2, "A");
  f = ui::Form::Create<TF_MultiCTe>(nullptr);
  f->FSequencialRomaneio = 700;
  f->caPlataforma = cenario_.f_.Certificado();
  f->Show();
  EXPECT_EQ(f->lblSituacaoCarga->Caption(), "Aguardando Envio");
  EXPECT_EQ(f->lblMDFeSituacao->Caption(), "Não Emitido");
  EXPECT_EQ(f->lblMDFeNumero->Caption(), " - ");
  EXPECT_EQ(f->btnEnviarNFe->Caption(), "Envia");
  EXPECT_FALSE(f->btnResolveNFe->Enabled());
  EXPECT_FALSE(f->btnCancelaNFe->Enabled());
  EXPECT_EQ(f->Q_NotasFiscais.RecordCount(), 2);

  f->btnEnviarNFe->Click();
  const auto linhas = f->RichProgresso->Lines();
  ASSERT_FALSE(linhas.empty());
  EXPECT_EQ(linhas.front(), "Iniciando Validação das configurações da API.");
  EXPECT_NE(std::find(linhas.begin(), linhas.end(), "NFe: 5002 adicionada a carga com sucesso!"), linhas.end());
  EXPECT_EQ(f->lblSituacaoCarga->Caption(), "Aguardando NFe");
  EXPECT_EQ(f->btnEnviarNFe->Caption(), "Reenvia");
  EXPECT_TRUE(f->btnResolveNFe->Enabled());
  f->Q_NotasFiscais.First();
  EXPECT_EQ(f->Q_NotasFiscais.FieldByName("CTE_INTEGRADO").AsString(), "NÃO");
  ui::SaveReviewShot(f, "MultiCTe-envio");

  // the selection stays in the screen
  f->MarcaNotas(1);
  f->MarcaNotas(2);
  f->Q_NotasFiscais.First();
  EXPECT_EQ(f->Q_NotasFiscais.FieldByName("SEL").AsInteger(), 0);
}

}  // namespace
