// The send of a load list to the freight platform against the fake: the
// countdown that closes the load, the protocols stored, the load record's
// vehicles and driver, the call frame (address, token header, rewritten
// request) and the integration log.
#include <gtest/gtest.h>
#include <fstream>

#include "freight/tests/CenarioMultiCTe.h"
#include "foundation/U_Datamodule_Library.h"
#include "freight/U_MultiCTeMotivoCancelamento.h"
#include "freight/U_MultiCTeTela.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/testing/ScreenTest.h"

#include <QPainter>
#include <QPdfWriter>

#include <atomic>
#include <cstdio>
#include <filesystem>

#include "foundation/U_TALVO_Arquivos.h"
#include "freight/tests/PlataformaDemo.h"
#include "platform/office/Pdf.h"

using freight::MultiCTe;
using freight::testing::FakePlataforma;
using freight::testing::RespostaFalsa;
namespace resp = freight::testing::respostas;

namespace {

using freight::testing::kToken;
using freight::testing::MultiCTeEnvio;


// Which invoice closes the load: only the invoices that go count down.
TEST_F(MultiCTeEnvio, TheLastInvoiceThatGoesClosesTheLoadAndItsProtocolIsStored) {
  // Order i + 1 gets situacoes[i], while fecha has one entry per expected call. In the second case
  // three invoices give two calls, because the cancelled one is not sent.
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
    // gtest has already run SetUp once before the body and runs TearDown once more after it. The
    // extra pair in this loop gives each case its own rows, so both methods have to bear being run
    // twice in a row.
    SetUp();
    for (size_t i = 0; i < c.situacoes.size(); ++i) Nota(static_cast<int>(i) + 1, c.situacoes[i]);
    const auto log = Envia();
    const auto cargas = Cargas();
    // Must stop the test here: the loop below indexes c.fecha by the position of the call, and a
    // surplus call would read past its end.
    ASSERT_EQ(cargas.size(), c.fecha.size()) << Juntas(log);
    for (size_t i = 0; i < cargas.size(); ++i)
      EXPECT_TRUE(Tem(cargas[i], std::string("<FecharCargaAutomaticamente>") + (c.fecha[i] ? "true" : "false")))
          << i << cargas[i];
    // 9100 is the load's protocol and 9101 the first order's, both taken from the platform's
    // reply. The load row gets the first, the item row the second.
    EXPECT_EQ(Valor("SELECT PROTOCOLO_INTEGRACAO FROM TALVO_VEN.ROMANEIO_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 700")
                  .AsFloat(),
              9100);
    EXPECT_EQ(Valor("SELECT SITUACAO_CARGA_MULTICTE FROM TALVO_VEN.ROMANEIO_MULTICTE").AsString(), "AgNFe");
    // One row per invoice sent, tied to the load but with INTEGRADO still 0: sending alone does
    // not mark an invoice as integrated. The case A, A, C leaves two rows for three invoices.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_MULTICTE WHERE INTEGRADO = 0 AND PROTOCOLO_INTEGRACAO_CARGA = 9100")
                  .AsFloat(),
              static_cast<double>(c.fecha.size()));
    // Looks at the first invoice that goes. In the case C, T, A order 1 is cancelled, so order 2
    // holds 9101, the first order protocol given out.
    EXPECT_EQ(Valor("SELECT PROTOCOLO_INTEGRACAO FROM TALVO_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO = " +
                    std::to_string(c.situacoes[0] == "C" ? 2 : 1))
                  .AsFloat(),
              9101);
    TearDown();
    // The next case expects the same call count and the same 9101, so the recorded requests and
    // the acceptance counter have to start over. With requests left behind, Cargas() would also
    // return the calls of the earlier case.
    f_.Limpa();
    aceitas_ = 0;
  }
}

// The order's item and the load's protocol of the invoice that closes the load: both or neither.
TEST_F(MultiCTeEnvio, TheLastInvoicesItemAndTheLoadsProtocolAreWrittenTogether) {
  Nota(1, "A");
  // Makes the insert of the load row fail, so the item of the same invoice must not survive alone.
  // -20031 lies in the range Oracle keeps for application errors (-20000 to -20999), and its text
  // has to reach the log.
  Sql("CREATE TRIGGER TALVO_VEN.TG_TESTE_CARGA BEFORE INSERT ON TALVO_VEN.ROMANEIO_MULTICTE"
      " FOR EACH ROW BEGIN RAISE_APPLICATION_ERROR(-20031, 'carga bloqueada'); END;");
  const auto log = Envia();
  EXPECT_TRUE(Tem(Juntas(log), "carga bloqueada")) << Juntas(log);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_MULTICTE").AsInteger(), 0);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO_MULTICTE").AsInteger(), 0);
}

// Invoice 1 could go by itself, yet the one in situation D holds back the whole load: the check
// covers all invoices before the first call, so no half-sent load is left on the platform.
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

// Each row of the table breaks a single setting and names the text the log must show for it. An
// invoice ready to go is present, so the absence of calls comes from the setting.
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
    // Undoes the broken setting before the next case, which would otherwise stop at the earlier
    // error. This works only while nothing in between commits: a commit or a DDL statement would
    // discard the savepoint and make the rollback fail.
    session_->Execute("SAVEPOINT caso");
    Sql(c.sql);
    const auto log = Envia();
    EXPECT_TRUE(Tem(Juntas(log), c.texto)) << Juntas(log);
    EXPECT_TRUE(Cargas().empty());
    session_->Execute("ROLLBACK TO SAVEPOINT caso");
  }
}

// The third argument of Nota gives the invoice its ITEM_MULTICTE row from the start, as if it had
// been sent before. The PDF tests below rely on the same rows when they update them without a
// send.
TEST_F(MultiCTeEnvio, AResendSendsEveryInvoiceAgainWithoutClosingAndResetsTheTie) {
  Nota(1, "A", 1);
  Nota(2, "A", 1);
  // The load already carries a protocol of its own, which makes the send below a true resend.
  Sql("INSERT INTO TALVO_VEN.ROMANEIO_MULTICTE (ID_ROMANEIO_MULTICTE, SEQUENCIAL_ROMANEIO, PROTOCOLO_INTEGRACAO) "
      "VALUES (1, 700, 8000)");
  Envia(true);
  const auto cargas = Cargas();
  ASSERT_EQ(cargas.size(), 2u);
  // Unlike a first send, the last invoice does not close the load either: both calls carry false.
  for (const auto& c : cargas) EXPECT_TRUE(Tem(c, "<FecharCargaAutomaticamente>false")) << c;
  // A sum of 0 shows that both rows lost their integrated mark. The minimum of 9101 shows that no
  // lower, older protocol stayed, and the count of 2 that the existing rows were updated and not
  // joined by new ones.
  EXPECT_EQ(Valor("SELECT SUM(INTEGRADO) FROM TALVO_VEN.ITEM_MULTICTE").AsFloat(), 0);
  EXPECT_EQ(Valor("SELECT MIN(PROTOCOLO_INTEGRACAO) FROM TALVO_VEN.ITEM_MULTICTE").AsFloat(), 9101);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_MULTICTE").AsFloat(), 2);
  // a plain send of integrated invoices sends nothing
  Sql("UPDATE TALVO_VEN.ITEM_MULTICTE SET INTEGRADO = 1");
  // Drops the two requests of the resend; without this the check for an empty list would see them.
  f_.Limpa();
  Envia(false);
  EXPECT_TRUE(Cargas().empty());
}

TEST_F(MultiCTeEnvio, VehiclesAndDriver) {
  // Truck and trailers get different type codes, so the code in the request tells which vehicle
  // the load's model came from: 43 can only be the second trailer.
  Sql("INSERT INTO TALVO_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO) VALUES (41, 'Cavalo 6x2')");
  Sql("INSERT INTO TALVO_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO) VALUES (42, 'Carreta baú')");
  Sql("INSERT INTO TALVO_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO) VALUES (43, 'Carreta frigorífica')");
  Sql("INSERT INTO TALVO_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, CODIGO_TIPO, TIPO_RODADO, TIPO_CARROCERIA) "
      "VALUES (1, 'ABC1D23', 41, '03', '05')");
  // The first trailer's plate is written three ways: CAR-0001 here, CAR 0001 on the load and
  // CAR0001 in the request. The lookup has to ignore hyphens and spaces, or the trailer would not
  // be found.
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
    // Cuts out the trailers' block, so that the plates are looked for there and not in the rest of
    // the request. The opening tag is searched without its closing bracket because attributes may
    // follow. If the block is absent, substr throws and the test fails.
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
  // A trailer stays on the load although the truck is gone: a trailer alone must not produce a
  // vehicle or a model.
  Sql("UPDATE TALVO_VEN.ROMANEIO SET PLACA_VEICULO = NULL, PLACA_CARRETA = 'CAR0001', CODIGO_MOTORISTA = NULL");
  Nota(1, "A");
  // The calls of the first half are still recorded. Clearing them makes the single call below, and
  // cargas[0], those of this half.
  f_.Limpa();
  Envia();
  cargas = Cargas();
  ASSERT_EQ(cargas.size(), 1u);
  EXPECT_FALSE(Tem(cargas[0], "<Veiculo>")) << cargas[0];
  EXPECT_FALSE(Tem(cargas[0], "<ModeloVeicular>")) << cargas[0];
  // The space after the name matters: it keeps the enclosing <Motoristas element from counting as
  // a driver.
  EXPECT_FALSE(Tem(cargas[0], "<Motorista ")) << cargas[0];
}

TEST_F(MultiCTeEnvio, CallFrameAddressTokenHeaderAndLog) {
  // Stores the address with a trailing slash, which shows up as the double slash in the path
  // checked below: the service name is appended without trimming the address.
  Sql("UPDATE TALVO_MAT.INTEGRACAO_API SET URL = URL || '/'");
  Nota(1, "A");
  // Has the fake refuse one call and accept the next, so the same invoice goes through a failure
  // and a retry.
  recusas_ = 1;
  auto log = Envia();
  ASSERT_EQ(Cargas().size(), 1u);
  const auto pedidos = f_.Pedidos();
  EXPECT_EQ(pedidos[0].path, "/SGT.WebService//Cargas.svc");
  EXPECT_TRUE(Tem(pedidos[0].body, std::string("<Token xmlns=\"Token\">") + kToken + "</Token>")) << pedidos[0].body;
  EXPECT_TRUE(Tem(Juntas(log), "ERRO Erro no envio da Carga. (\nCódigo Retorno: 400 Mensagem: CNPJ do destinatário "
                               "inválido.)"))
      << Juntas(log);
  // A refused invoice leaves no item row, which is why the plain send below picks it up again.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_MULTICTE").AsFloat(), 0);
  // Joins four columns so that one comparison checks the state, the open flag, the key and the
  // message. The key 1001 follows the fixture's numbering, in which order 1 has invoice id 1001
  // and number 5001.
  EXPECT_EQ(Valor("SELECT SITUACAO || '|' || RESOLVE_INTEGRACAO || '|' || CHAVE || '|' || MENSAGEM_RETORNO "
                  "FROM TALVO_MAT.INTEGRACAO_LOG")
                .AsString(),
            "Integração Pendente|1|1001|400 - CNPJ do destinatário inválido.");

  // accepted on the second try: the one entry concluded, with the second call's texts
  log = Envia();
  // The retry must find the pending entry by its key and update it; a second row here would leave
  // the first one pending for good.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.INTEGRACAO_LOG").AsFloat(), 1);
  EXPECT_EQ(Valor("SELECT SITUACAO || '|' || RESOLVE_INTEGRACAO || '|' || IDENTIFICADOR "
                  "FROM TALVO_MAT.INTEGRACAO_LOG")
                .AsString(),
            "Integração Concluída|0|Adicionar Cargar: Romaneio(700) Nota Fiscal (5001) Protocolo Integracao (9101)");
  EXPECT_TRUE(Tem(Valor("SELECT JSON_RETORNO FROM TALVO_MAT.INTEGRACAO_LOG").AsString(), "9101"));
  const std::string envio = Valor("SELECT JSON_ENVIO FROM TALVO_MAT.INTEGRACAO_LOG").AsString();
  EXPECT_TRUE(Tem(envio, "<AdicionarCarga")) << envio;
  // The token travels in the header of the call but must not be kept in the stored copy of the
  // request.
  EXPECT_FALSE(Tem(envio, kToken)) << envio;

  // a missing resource: the red log text, and the send goes on
  Sql("DELETE FROM TALVO_MAT.INTEGRACAO_RECURSO");
  // Makes the invoice count as unsent again, so the next send has something to do.
  Sql("DELETE FROM TALVO_VEN.ITEM_MULTICTE");
  log = Envia();
  EXPECT_TRUE(Tem(Juntas(log), "ERRO Erro na Geração do Log. (\nNão foi possível gerar log do recurso:AdicionarCarga. "
                               "Verifique se está cadastrado no Console de Integração.\n)"))
      << Juntas(log);
  // The invoice is stored even though its log entry could not be written: a log failure is
  // reported but does not undo the send.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_MULTICTE").AsFloat(), 1);
}

TEST_F(MultiCTeEnvio, Code500CountsOnlyWithItsProtocols) {
  Nota(1, "A");
  // The handler below captures this string by reference, so assigning to it later changes the
  // reply without registering the handler again. It has to outlive the sends.
  std::string resposta = FakePlataforma::Envelope(
      "AdicionarCarga", resp::Cabeca(500, "") + "<a:Objeto i:nil=\"true\"/>" + resp::Status(false));
  f_.Trata(resp::kAcaoAdicionarCarga, [&](const freight::testing::PedidoRecebido&) { return RespostaFalsa{.body = resposta}; });
  auto log = Envia();
  EXPECT_TRUE(Tem(Juntas(log), "Código Retorno: 500")) << Juntas(log);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_MULTICTE").AsFloat(), 0);

  // Builds a reply that differs from a normal acceptance in its code alone. Both texts are five
  // characters long and the first match is replaced, leaving the protocols 9100 and 9101 in place.
  std::string aceita = resp::AdicionarCargaAceita(9100, 9101);
  aceita.replace(aceita.find(">200<"), 5, ">500<");
  resposta = aceita;
  log = Envia();
  EXPECT_EQ(Valor("SELECT PROTOCOLO_INTEGRACAO FROM TALVO_VEN.ITEM_MULTICTE").AsFloat(), 9101) << Juntas(log);
  // With the protocols present, code 500 is treated as accepted, so the entry left open by the
  // first send is closed too.
  EXPECT_EQ(Valor("SELECT RESOLVE_INTEGRACAO FROM TALVO_MAT.INTEGRACAO_LOG").AsFloat(), 0);
}

// The screen: the header before and after a send, the send's lines in the pane.
class MultiCTeTela : public ui::testing::ScreenTest {
protected:
  // gtest drives only the fixture of the running test, so the scenario held as a member is set up
  // by hand. The global data module is swapped for one attached to the scenario's session: the
  // screen then reads the rows the scenario writes in that same session.
  void SetUp() override {
    ScreenTest::SetUp();
    cenario_.SetUp();
    anterior_ = DataModule_Library;
    DataModule_Library = &modulo_;
    modulo_.Database1.AttachHandle(cenario_.session_.get());
  }
  // The order matters: the form goes first, while the database its queries use is still attached.
  // The handle is detached before the scenario ends the session it belongs to, and the global is
  // restored before modulo_ is destroyed.
  void TearDown() override {
    // Null when a test stops before creating the form.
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
  // Set between Create and Show, since Show loads the header and the grid for this load.
  f->FSequencialRomaneio = 700;
  // Lets the screen's calls accept the fake platform's certificate. The tests below that never
  // call the platform leave it out.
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
  // 5002 is the number of order 2's invoice, so the pane reports the last invoice of the load as
  // well.
  EXPECT_NE(std::find(linhas.begin(), linhas.end(), "NFe: 5002 adicionada a carga com sucesso!"), linhas.end());
  EXPECT_EQ(f->lblSituacaoCarga->Caption(), "Aguardando NFe");
  // The caption follows the load's state: once the load has been sent, the same button offers a
  // resend.
  EXPECT_EQ(f->btnEnviarNFe->Caption(), "Reenvia");
  EXPECT_TRUE(f->btnResolveNFe->Enabled());
  f->Q_NotasFiscais.First();
  EXPECT_EQ(f->Q_NotasFiscais.FieldByName("CTE_INTEGRADO").AsString(), "NÃO");
  ui::SaveReviewShot(f, "MultiCTe-envio");

  // the selection stays in the screen
  f->MarcaNotas(1);
  // Select all followed by invert must leave nothing selected. Two rows are under the limit of
  // fifty, so no question comes up.
  f->MarcaNotas(2);
  f->Q_NotasFiscais.First();
  EXPECT_EQ(f->Q_NotasFiscais.FieldByName("SEL").AsInteger(), 0);
}

// Resolve and cancel from the screen: the CT-e and MDF-e shown, the CT-e
// buttons following the row, the reason dialog's count and its exit.
TEST_F(MultiCTeTela, ResolveShowsTheDocumentsAndCancelAsksAReason) {
  cenario_.Nota(1, "A");
  cenario_.Nota(2, "A");
  f = ui::Form::Create<TF_MultiCTe>(nullptr);
  f->FSequencialRomaneio = 700;
  f->caPlataforma = cenario_.f_.Certificado();
  f->Show();
  f->btnEnviarNFe->Click();
  // The protocols repeat what the send above received: load 9100 and orders 9101 and 9102. With
  // other values the documents would not match the stored rows.
  freight::testing::CargaFalsa carga{.protocolo = 9100, .pedido = 9101, .ctes = {}, .mdfes = {}, .outrosPedidos = {9102}};
  // Tied to order 9101 alone, so the first row gets a CT-e and the second stays without one.
  carga.ctes.push_back({.chave = "50261211222333000181570010000041011000000001", .numero = 4101, .serie = 1,
                        .emissao = "30/12/2026 10:00:00", .situacao = "Autorizada", .pedidos = {9101},
                        .xml = "<cteProc versao=\"4.00\"/>", .pdf = "%PDF-1.4 CT-e 4101"});
  // The platform's status reads "Autorizado", while the screen shows its own wording,
  // "Autorizada", below.
  carga.mdfes.push_back({.chave = "50261211222333000181580020000003011000000001", .numero = 301, .serie = 2,
                         .emissao = "30/12/2026", .autorizacao = "2026-12-30T10:00:00", .status = "Autorizado",
                         .cnpjEmitente = "44555666000199", .emitente = "Transportes Rápidos Ltda", .xml = "",
                         .pdf = "%PDF-1.4 MDF-e 301"});
  cenario_.docs_.Carga(carga);
  f->btnResolveNFe->Click();
  const auto linhas = f->RichProgresso->Lines();
  for (const char* l : {"Envio do XML da NFe: 5001 realizado com sucesso!", "Token NFe integrado com sucesso!",
                        "Busca de CTEs por Carga realizada com sucesso!", "Busca de MDFes por Carga realizada com sucesso!"})
    EXPECT_NE(std::find(linhas.begin(), linhas.end(), l), linhas.end()) << l;
  // Number and series joined by a hyphen; before any MDF-e exists the same label shows the bare "
  // - ".
  EXPECT_EQ(f->lblMDFeNumero->Caption(), "301 - 2");
  EXPECT_EQ(f->lblMDFeSituacao->Caption(), "Autorizada");
  EXPECT_TRUE(f->btnVisualizaMDFe->Enabled());
  f->Q_NotasFiscais.First();
  EXPECT_EQ(f->Q_NotasFiscais.FieldByName("CTE_INTEGRADO").AsString(), "SIM");
  EXPECT_EQ(f->Q_NotasFiscais.FieldByName("DESCRICAO_CTE_SITUACAO").AsString(), "Autorizada");
  EXPECT_TRUE(f->btnVisualizaCTe->Enabled());
  ui::SaveReviewShot(f, "MultiCTe-resolve");
  // the second invoice has no CT-e: moving to it leaves the buttons as the refresh set them
  f->Q_NotasFiscais.Next();
  EXPECT_TRUE(f->btnVisualizaCTe->Enabled());
  EXPECT_TRUE(f->btnImprimeCTe->Enabled());

  // The reason: 19 characters refused, 18 and a line break taken.
  cenario_.f_.Responde(resp::kAcaoSolicitarCancelamento,
                       {.body = resp::CancelamentoSolicitado(200, "", true, "EmCancelamento")});
  cenario_.f_.Responde(resp::kAcaoDetalhesCancelamento, {.body = resp::DetalhesCancelamento("EmCancelamento", "")});
  // Expected once, although the dialog is confirmed twice: the first try is refused and the second
  // passes.
  messages->ExpectDlg("O Motivo cancelamento da Carga MultiCTe deverá possir ao menos 20 caracteres.", ui::mtError,
                      ui::mbOK);
  std::string enviado;
  // Plays the user while the button's click is still running; the value returned is the dialog's
  // result as the screen sees it.
  dialogs->On("TF_MultiCTeMotivoCancelamento", [&](ui::Form& form) {
    auto& d = static_cast<TF_MultiCTeMotivoCancelamento&>(form);
    EXPECT_TRUE(d.edtMotivo->Text().empty());
    d.edtMotivo->SetText("Carga em duplicada");  // 18
    d.edtMotivo->SetText(d.edtMotivo->Text() + "x");
    d.B_Confirmar->Click();
    // No result yet means the refused dialog stays open, so the user can correct the text.
    EXPECT_EQ(d.GetModalResult(), ui::mrNone);
    // The line break counts as two characters, CR and LF: 18 + 2 = 20, just enough. Adding an "x"
    // instead gave 18 + 1 = 19.
    d.edtMotivo->SetText("Carga em duplicada\n");
    ui::SaveReviewShot(&d, "MultiCTeMotivoCancelamento");
    d.B_Confirmar->Click();
    return d.GetModalResult();
  });
  // Forgets the requests of the send and the resolve, leaving those of the cancellation to look
  // through.
  cenario_.f_.Limpa();
  f->btnCancelaNFe->Click();
  for (const auto& p : cenario_.f_.Pedidos())
    if (p.soapAction == resp::kAcaoSolicitarCancelamento) enviado = p.body;
  // The reason must arrive with its CR, either as a plain character or as a character reference;
  // both stand for the same text in XML.
  EXPECT_TRUE(MultiCTeEnvio::Tem(enviado, "Carga em duplicada\r\n") || MultiCTeEnvio::Tem(enviado, "Carga em duplicada&#xD;\n")) << enviado;
  // The platform's "EmCancelamento" is stored as the single letter E.
  EXPECT_EQ(cenario_.Valor("SELECT SITUACAO_CANCELAMENTO FROM TALVO_VEN.ROMANEIO_MULTICTE").AsString(), "E");

  // Left without OK: nothing requested, the situation still asked and the screen refreshed.
  dialogs->On("TF_MultiCTeMotivoCancelamento", [](ui::Form&) { return ui::mrClose; });
  // Cleared again, because the comparison below is against the full list of calls made from here
  // on.
  cenario_.f_.Limpa();
  cenario_.f_.Responde(resp::kAcaoSituacaoCarga, {.body = resp::SituacoesCarga({{9100, "700", "EmTransporte", ""}})});
  f->btnCancelaNFe->Click();
  std::vector<std::string> acoes;
  for (const auto& p : cenario_.f_.Pedidos()) acoes.push_back(p.soapAction);
  // Comparing the whole list proves two things at once: the situation was asked exactly once, and
  // neither a cancellation nor its details were requested.
  EXPECT_EQ(acoes, std::vector<std::string>{resp::kAcaoSituacaoCarga});
  EXPECT_EQ(f->lblSituacaoCarga->Caption(), "Em Transporte");
}

// A one-page PDF saying `texto`.
db::Blob PdfCom(const std::string& texto) {
  // The process id keeps test processes running at the same time from writing to one another's
  // file.
  const std::string caminho = std::filesystem::temp_directory_path() / ("talvo_mcte_" + std::to_string(::getpid()) + ".pdf");
  {
    QPdfWriter w(QString::fromStdString(caminho));
    // Declared after the writer and so destroyed before it: the painter ends, then the writer
    // finishes the file. The enclosing block makes both happen before the file is read back.
    QPainter p(&w);
    p.drawText(200, 200, QString::fromStdString(texto));
  }
  std::FILE* f = std::fopen(caminho.c_str(), "rb");
  db::Blob b;
  // Read into an int, because a byte of 0xFF held in a char could be taken for the end of the
  // file.
  for (int c; (c = std::fgetc(f)) != EOF;) b.push_back(static_cast<unsigned char>(c));
  std::fclose(f);
  std::filesystem::remove(caminho);
  return b;
}

// The returned CT-e of the selected rows merged in grid order and handed to
// the desktop; none selected and a row without CT-e refused.
TEST_F(MultiCTeTela, PdfsOfTheSelectedCTeMergedInGridOrder) {
  for (int p = 1; p <= 3; ++p) cenario_.Nota(p, "A", 1);
  // Orders 1 and 2 get CT-e 15 and 16 with a one-page PDF each; order 3 stays without one.
  for (int p = 1; p <= 2; ++p)
    cenario_.Sql("UPDATE TALVO_VEN.ITEM_MULTICTE SET CTE_NUMERO = :n, CTE_SITUACAO = 'A', CTE_PDF = :f "
                 "WHERE SEQUENCIAL_PEDIDO = :p",
                 {{"n", 14 + p}, {"f", PdfCom("CT-e " + std::to_string(14 + p))}, {"p", p}});
  std::vector<std::pair<std::string, std::string>> entregues;
  // Replaces the hand-over to the desktop with a recorder, so no program is started. The earlier
  // interface is kept to be put back at the end, since the recorder refers to a local of this
  // test.
  const auto anterior = DefineInterfaceArquivos({.desktop = [&](const std::string& verbo, const std::string& arquivo) {
    entregues.emplace_back(verbo, arquivo);
    return true;
  }});
  f = ui::Form::Create<TF_MultiCTe>(nullptr);
  f->FSequencialRomaneio = 700;
  f->Show();
  ASSERT_TRUE(f->btnImprimeCTe->Enabled());

  // none selected: the selection text, nothing written
  auto painel = [&] { return MultiCTeEnvio::Juntas(f->RichProgresso->Lines()); };
  f->btnVisualizaCTe->Click();
  EXPECT_TRUE(MultiCTeEnvio::Tem(painel(), "Erro ao Visualizar CTe. (\nNão foi selecionado nenhum CTe para está operação. "
                                           "Por favor selecione ao menos um CTe\n)\n"))
      << painel();
  // only the row without CT-e
  f->Q_NotasFiscais.Last();
  // Marks one row through the dataset, because MarcaNotas acts on the whole grid.
  f->Q_NotasFiscais.Edit();
  f->Q_NotasFiscais.FieldByName("SEL").SetAsInteger(1);
  f->Q_NotasFiscais.Post();
  EXPECT_TRUE(f->btnImprimeCTe->Enabled());  // set by the refresh, not by the row
  // Moves to a row that has a CT-e but is not selected. The refusal that follows shows that
  // printing goes by SEL and not by the current row.
  f->Q_NotasFiscais.First();
  f->btnImprimeCTe->Click();
  EXPECT_TRUE(MultiCTeEnvio::Tem(painel(), "Erro ao Imprimir CTe. (\nNenhum arquivo pdf foi gerado.\n)\n")) << painel();
  EXPECT_TRUE(entregues.empty());

  // Selects all three rows; the third has no CT-e and is left out of the merge without an error.
  f->MarcaNotas(1);
  // A link planted at a PDF's name is replaced, the file it names untouched.
  const std::string alvo = DiretorioTemporario() + "alvo-de-outro.txt";
  { std::ofstream(alvo) << "de outro"; }
  // create_symlink throws if the name is already taken, for instance by an earlier run.
  std::filesystem::remove(DiretorioTemporario() + "CTe_15.PDF");
  std::filesystem::create_symlink(alvo, DiretorioTemporario() + "CTe_15.PDF");
  f->btnImprimeCTe->Click();
  EXPECT_FALSE(std::filesystem::is_symlink(DiretorioTemporario() + "CTe_15.PDF"));
  {
    std::ifstream in(alvo);
    std::string resto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The old content shows that the PDF was not written through the link into the file behind it.
    EXPECT_EQ(resto, "de outro");
  }
  ASSERT_EQ(entregues.size(), 1u) << painel();
  EXPECT_EQ(entregues[0].first, "print");
  EXPECT_EQ(entregues[0].second, DiretorioTemporario() + "Merge.pdf");
  EXPECT_TRUE(std::filesystem::exists(DiretorioTemporario() + "CTe_15.PDF"));
  EXPECT_TRUE(std::filesystem::exists(DiretorioTemporario() + "CTe_16.PDF"));
  // One page from each of the two CT-e.
  EXPECT_EQ(office::QtePaginasPdf(entregues[0].second), 2);
  // The page count does not show the order, which needs the text. Where pdftotext is not installed
  // this part is skipped.
  if (std::system("command -v pdftotext >/dev/null 2>&1") == 0) {
    const std::string texto = DiretorioTemporario() + "Merge.txt";
    ASSERT_EQ(std::system(("pdftotext '" + entregues[0].second + "' '" + texto + "'").c_str()), 0);
    std::FILE* t = std::fopen(texto.c_str(), "r");
    std::string lido;
    for (int c; (c = std::fgetc(t)) != EOF;) lido += static_cast<char>(c);
    std::fclose(t);
    ASSERT_NE(lido.find("CT-e 15"), std::string::npos) << lido;
    // The text comes out page by page, so a lower offset means an earlier page.
    EXPECT_LT(lido.find("CT-e 15"), lido.find("CT-e 16")) << lido;
  }
  // the MDF-e buttons wait for an authorised MDF-e
  EXPECT_FALSE(f->btnVisualizaMDFe->Enabled());
  // Needed before the test returns: the recorder holds a reference to entregues, which ends with
  // it.
  DefineInterfaceArquivos(anterior);
}

// "Visualizar" of the CT-e hands the same merged file to the desktop to open: the selected rows
// with a CT-e, in the grid's order.
TEST_F(MultiCTeTela, ViewOpensTheMergedPdfOfTheSelectedCTe) {
  for (int p = 1; p <= 3; ++p) cenario_.Nota(p, "A", 1);
  for (int p = 1; p <= 2; ++p)
    cenario_.Sql("UPDATE TALVO_VEN.ITEM_MULTICTE SET CTE_NUMERO = :n, CTE_SITUACAO = 'A', CTE_PDF = :f "
                 "WHERE SEQUENCIAL_PEDIDO = :p",
                 {{"n", 4100 + p}, {"f", PdfCom("CT-e " + std::to_string(4100 + p))}, {"p", p}});
  std::vector<std::pair<std::string, std::string>> entregues;
  const auto anterior = DefineInterfaceArquivos({.desktop = [&](const std::string& verbo, const std::string& arquivo) {
    entregues.emplace_back(verbo, arquivo);
    return true;
  }});
  f = ui::Form::Create<TF_MultiCTe>(nullptr);
  f->FSequencialRomaneio = 700;
  f->Show();
  f->MarcaNotas(1);
  f->Q_NotasFiscais.First();
  f->btnVisualizaCTe->Click();
  ASSERT_EQ(entregues.size(), 1u) << MultiCTeEnvio::Juntas(f->RichProgresso->Lines());
  // The verb is what separates viewing from printing; the merged file has the same name in both.
  EXPECT_EQ(entregues[0].first, "open");
  EXPECT_EQ(entregues[0].second, DiretorioTemporario() + "Merge.pdf");
  EXPECT_EQ(office::QtePaginasPdf(entregues[0].second), 2);  // the third row has no CT-e
  DefineInterfaceArquivos(anterior);
}

// A desktop without a program for the merged file: said in the pane, not passed over.
TEST_F(MultiCTeTela, APrintNoProgramTookIsSaid) {
  cenario_.Nota(1, "A", 1);
  // Needs no WHERE, as the scenario has a single item row.
  cenario_.Sql("UPDATE TALVO_VEN.ITEM_MULTICTE SET CTE_NUMERO = 15, CTE_SITUACAO = 'A', CTE_PDF = :f",
               {{"f", PdfCom("CT-e 15")}});
  // Answers false, as a desktop does when no program takes the file. The screen has to turn that
  // into an error that names the file.
  const auto anterior =
      DefineInterfaceArquivos({.desktop = [](const std::string&, const std::string&) { return false; }});
  f = ui::Form::Create<TF_MultiCTe>(nullptr);
  f->FSequencialRomaneio = 700;
  f->Show();
  f->MarcaNotas(1);
  f->btnImprimeCTe->Click();
  const std::string painel = MultiCTeEnvio::Juntas(f->RichProgresso->Lines());
  EXPECT_TRUE(MultiCTeEnvio::Tem(painel, "Erro ao Imprimir CTe. (\nNenhum programa desta estação imprimiu o arquivo " +
                                             DiretorioTemporario() + "Merge.pdf.\n)"))
      << painel;
  DefineInterfaceArquivos(anterior);
}

// Select all on 51 rows asks about the first 50; on 50 it asks nothing.
TEST_F(MultiCTeTela, SelectAllAsksAboutTheFirstFiftyAndInvertRestores) {
  // One row over the limit, the smallest grid that brings up the question.
  for (int p = 1; p <= 51; ++p) cenario_.Nota(p, "A");
  f = ui::Form::Create<TF_MultiCTe>(nullptr);
  f->FSequencialRomaneio = 700;
  f->Show();
  // Reads SEL down the whole grid in row order, which leaves the cursor at the end; v.back() is
  // therefore row 51.
  auto marcadas = [&] {
    std::vector<int> v;
    for (f->Q_NotasFiscais.First(); !f->Q_NotasFiscais.Eof(); f->Q_NotasFiscais.Next())
      v.push_back(static_cast<int>(f->Q_NotasFiscais.FieldByName("SEL").AsInteger()));
    return v;
  };
  const std::string pergunta = "Deseja selecionar apenas as 50 primeiras NFe´s ?";
  // Answering no does not cancel: it selects all 51 rows.
  messages->ExpectBox(pergunta, "Atenção", ui::IDNO);
  f->MarcaNotas(1);
  EXPECT_EQ(marcadas(), std::vector<int>(51, 1));
  // All 51 rows are still marked from the step before, so answering yes must also unmark row 51
  // and not just mark the first fifty.
  messages->ExpectBox(pergunta, "Atenção", ui::IDYES);
  f->MarcaNotas(1);
  auto v = marcadas();
  EXPECT_EQ(std::count(v.begin(), v.end(), 1), 50);
  EXPECT_EQ(v.back(), 0);
  // inverting twice restores
  f->MarcaNotas(2);
  // Rows 1 to 50 were marked and row 51 was not, so after one inversion the last row is the marked
  // one.
  EXPECT_EQ(marcadas().back(), 1);
  f->MarcaNotas(2);
  EXPECT_EQ(marcadas(), v);
  // unselect all asks nothing
  f->MarcaNotas(0);
  EXPECT_EQ(marcadas(), std::vector<int>(51, 0));
  // fifty rows: no question
  cenario_.Sql("DELETE FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1051");
  f->MarcaNotas(1);
  EXPECT_EQ(marcadas(), std::vector<int>(50, 1));
}

}  // namespace
