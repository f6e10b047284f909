// The resolve and the cancellation of a load on the freight platform against
// the fake: the upload of each invoice's XML as the platform reads it and its
// tie, the load's CT-e and MDF-e fetched over every page and stored, the
// situation letters, the outcome of a cancellation, and what still runs
// after a failure.
#include <gtest/gtest.h>

#include "freight/tests/CenarioMultiCTe.h"
#include "platform/db/DelphiDate.h"

#include <algorithm>
#include <set>

namespace {

using freight::MultiCTe;
using freight::testing::CargaFalsa;
using freight::testing::FakePlataforma;
using freight::testing::MultiCTeEnvio;
using freight::testing::RespostaFalsa;
namespace resp = freight::testing::respostas;
namespace En = freight::clients::Enumeradores;

// Fixture for the tests of Resolve. The helpers send three invoices, give the fake platform a load
// to answer with, run Resolve on a new MultiCTe and return its log as text lines. MultiCTeCancela
// and MultiCTeImporta build on it, so a change to a helper reaches them too.
class MultiCTeResolve : public MultiCTeEnvio {
protected:
  // Three authorised invoices sent: load 9100, orders 9101 to 9103.
  void Envia3() {
    Nota(1, "A");
    Nota(2, "A");
    Nota(3, "A");
    Envia();
    // An ASSERT inside a helper returns from the helper and not from the test, so after a failure
    // here the test goes on with the sending requests still recorded.
    ASSERT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ITEM_MULTICTE WHERE PROTOCOLO_INTEGRACAO_CARGA = 9100").AsFloat(), 3);
    // The sending left its own requests in the fake. They are dropped here so that Acoes lists
    // just what the step under test asks for.
    f_.Limpa();
  }
  // The platform's load: one CT-e per order, in the situations given, and two MDF-e.
  CargaFalsa Carga(const std::vector<std::string>& situacoes) {
    // The load answers for three orders, 9101 as its main one and 9102 and 9103 as the others. A
    // tie to an order outside this list is refused, which a later test relies on.
    CargaFalsa c{.protocolo = 9100, .pedido = 9101, .ctes = {}, .mdfes = {}, .outrosPedidos = {9102, 9103}};
    for (size_t i = 0; i < situacoes.size(); ++i) {
      const int n = 4101 + static_cast<int>(i);
      // For i = 0 the number is 4101 and the key is 32 fixed digits, then 4101, 1000000 and 0,
      // which makes 44 digits. The key and the minute in the issue time keep their width while i
      // has one digit. The PDF prefix is built with an explicit length of 16 because it holds a
      // zero byte that would otherwise end it; the 16 bytes stop right after "CT-e", so the number
      // follows without a space.
      c.ctes.push_back({.chave = "50261211222333000181570010000000" + std::to_string(n) + "1000000" + std::to_string(i),
                        .numero = n,
                        .serie = 1,
                        .emissao = "30/12/2026 10:0" + std::to_string(i) + ":00",
                        .situacao = situacoes[i],
                        .pedidos = {9101 + static_cast<int>(i)},
                        .xml = "<cteProc versao=\"4.00\"><CTe><infCte Id=\"CTe" + std::to_string(n) + "\"/></CTe></cteProc>",
                        .pdf = std::string("%PDF-1.4\n\x00\xff CT-e ", 16) + std::to_string(n)});
    }
    // Gives MDF-e 301 as Pendente and 302 as Encerrado. The two differ in number and status, so a
    // test can tell which of them reached the load's row.
    for (int i = 0; i < 2; ++i)
      c.mdfes.push_back({.chave = "50261211222333000181580020000003" + std::to_string(i + 1) + "1000000031" + std::to_string(i),
                         .numero = 301 + i,
                         .serie = 2,
                         .emissao = "31/12/2026",
                         .autorizacao = "2026-12-31T10:00:00",
                         .status = i ? "Encerrado" : "Pendente",
                         .cnpjEmitente = "44555666000199",
                         .emitente = "Transportes Rápidos Ltda",
                         .xml = "<mdfeProc/>",
                         .pdf = "%PDF-1.4 MDF-e " + std::to_string(301 + i)});
    return c;
  }
  // Builds a new MultiCTe on each call, so a second Resolve in a test starts from what the first
  // one left in the database and not from values kept in the object.
  std::vector<std::string> Resolve(int* importacoes = nullptr) {
    MultiCTe m(base_, 700);
    // The fake makes its own self-signed certificate, so the client has to be given that file as
    // its authority for the HTTPS connection to be accepted.
    m.caFile = f_.Certificado();
    std::vector<std::string> linhas;
    // The colour becomes a prefix, "ERRO " or "OK " and nothing for other colours, so the tests
    // can check the kind of a line together with its text.
    m.exibirLog = [&](const std::string& t, int cor) {
      linhas.push_back((cor == freight::kCorErro ? "ERRO " : cor == freight::kCorSucesso ? "OK " : "") + t);
    };
    // Stands in for the import: it counts the call and leaves a marker among the log lines. The
    // import itself is tested through MultiCTeImporta.
    m.importaCTes = [&] {
      if (importacoes) ++*importacoes;
      linhas.push_back("[importação]");
    };
    m.Resolve();
    return linhas;
  }
  std::vector<std::string> Acoes() {
    std::vector<std::string> v;
    // Keeps what follows the last slash of the action. Without a slash rfind gives npos, and npos
    // + 1 wraps to 0, so the whole action is kept.
    for (const auto& p : f_.Pedidos()) v.push_back(p.soapAction.substr(p.soapAction.rfind('/') + 1));
    return v;
  }
};

TEST_F(MultiCTeResolve, UploadsTiesAndStoresEveryCTeAndTheLastMDFeOverEveryPage) {
  Envia3();
  // The three situations must end as the letters A, P and C, in the order of the orders 9101 to
  // 9103.
  docs_.Carga(Carga({"Autorizada", "Pendente", "AnuladoGerencialmente"}));
  docs_.PaginaMaxima(2);  // the platform cuts pages at two, whatever is asked
  int importacoes = 0;
  const auto log = Resolve(&importacoes);
  EXPECT_EQ(importacoes, 1);

  // The uploaded bytes: the stored XML as UTF-16LE code units, no BOM, accents kept.
  const std::u16string esperado =
      u"<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe5001\"><dest><xNome>Açougue São João</xNome></dest></infNFe>"
      u"</NFe></nfeProc>";
  std::string bytes;
  // Low byte first: "ç" is U+00E7 and becomes E7 00, and "<" becomes 3C 00. Writing the bytes one
  // by one keeps the expected value independent of the machine's byte order.
  for (char16_t c : esperado) bytes += {static_cast<char>(c & 0xff), static_cast<char>(c >> 8)};
  const auto arquivos = docs_.Arquivos();
  // Must be an ASSERT, since the next check indexes the first file.
  ASSERT_EQ(arquivos.size(), 3u) << Juntas(log);
  EXPECT_EQ(arquivos[0], bytes);

  // Each order tied with its own token, every item integrated.
  const auto integracoes = docs_.Integracoes();
  ASSERT_EQ(integracoes.size(), 3u);
  // For i = 1 this expects order 9102 tied with TK-NFE-2 and its row to read "1 TK-NFE-2 4102 P
  // 1": integrated, token, CT-e number, situation letter, series.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(integracoes[i].carga, 9100);
    EXPECT_EQ(integracoes[i].pedido, 9101 + i);
    EXPECT_EQ(integracoes[i].tokens, std::vector<std::string>{"TK-NFE-" + std::to_string(i + 1)});
    EXPECT_EQ(integracoes[i].tipos, std::vector<std::string>{"Faturamento"});
    EXPECT_EQ(Valor("SELECT INTEGRADO || ' ' || TOKEN_NF || ' ' || CTE_NUMERO || ' ' || CTE_SITUACAO || ' ' || "
                    "CTE_SERIE FROM TALVO_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO = " + std::to_string(i + 1))
                  .AsString(),
              std::string("1 TK-NFE-") + std::to_string(i + 1) + " " + std::to_string(4101 + i) + " " + "APC"[i] + " 1");
  }
  // The third CT-e came on the second page.
  int paginas = 0;
  // Each comparison adds 0 or 1. Three CT-es at two a page take two requests.
  for (const auto& a : Acoes()) paginas += a == "BuscarCTesPorCarga";
  EXPECT_EQ(paginas, 2);
  const db::Value pdf = Valor("SELECT CTE_PDF FROM TALVO_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO = 3");
  // The 16 bytes of the prefix plus the four digits of 4103 make 20. The comparison goes by
  // length, so a PDF cut at its zero byte, or changed at its 0xff byte by a text conversion, would
  // fail here.
  EXPECT_EQ(std::string(pdf.AsBlob().begin(), pdf.AsBlob().end()), std::string("%PDF-1.4\n\x00\xff CT-e4103", 20));
  EXPECT_EQ(Valor("SELECT CTE_CHAVE_ACESSO FROM TALVO_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO = 1").AsString(),
            "50261211222333000181570010000000410110000000");
  // The platform gave 30/12/2026 10:01:00 for this CT-e; the column is expected to hold the day
  // without the time.
  EXPECT_EQ(Valor("SELECT CTE_DATA_EMISSAO FROM TALVO_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO = 2").AsFloat(),
            db::EncodeDate(2026, 12, 30));
  // The load's last MDF-e, closed, shows as authorised.
  EXPECT_EQ(Valor("SELECT MDFE_NUMERO || ' ' || MDFE_SERIE || ' ' || MDFE_SITUACAO FROM TALVO_VEN.ROMANEIO_MULTICTE")
                .AsString(),
            "302 2 A");
  // MDF-e 302 was given with a date alone as its issue and a separate authorisation time; the row
  // takes the issue date.
  EXPECT_EQ(Valor("SELECT MDFE_DATA_EMISSAO FROM TALVO_VEN.ROMANEIO_MULTICTE").AsFloat(), db::EncodeDate(2026, 12, 31));
  // The fetches' concluded entries hold a blank as reply; every entry concluded.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.INTEGRACAO_LOG WHERE RESOLVE_INTEGRACAO = 1").AsFloat(), 0);
  EXPECT_EQ(Valor("SELECT JSON_RETORNO FROM TALVO_MAT.INTEGRACAO_LOG L JOIN TALVO_MAT.INTEGRACAO_RECURSO R "
                  "ON R.ID_INTEGRACAO_RECURSO = L.ID_INTEGRACAO_RECURSO WHERE R.NOME_RECURSO = 'BuscarCTesPorCarga'")
                .AsString(),
            " ");
  // The concluded fetch names the platform's own code and message.
  EXPECT_EQ(Valor("SELECT MENSAGEM_RETORNO FROM TALVO_MAT.INTEGRACAO_LOG L JOIN TALVO_MAT.INTEGRACAO_RECURSO R "
                  "ON R.ID_INTEGRACAO_RECURSO = L.ID_INTEGRACAO_RECURSO WHERE R.NOME_RECURSO = 'BuscarCTesPorCarga'")
                .AsString(),
            "200 - CT-e encontrados.");
  // The situation asked last, after the import.
  ASSERT_FALSE(Acoes().empty());
  // back() on an empty vector is undefined, hence the ASSERT before it.
  EXPECT_EQ(Acoes().back(), "BuscarSituacaoCarga");

  // Integrated invoices are not uploaded again: straight to the fetches.
  f_.Limpa();
  // The CT-es are fetched again over two pages, while the two MDF-es fit in one, so a second
  // Resolve makes four requests and none of them is an upload or a tie.
  Resolve();
  EXPECT_EQ(Acoes(), (std::vector<std::string>{"BuscarCTesPorCarga", "BuscarCTesPorCarga", "BuscarMDFesPorCarga",
                                               "BuscarSituacaoCarga"}));
}

// The letters are looked up by the enumerator's position: 0 must give A, 1 must give C, and 17
// must give C again. Moving an enumerator shifts the letters after it and fails here.
TEST_F(MultiCTeResolve, SituationLetters) {
  const std::string cte = "ACGRPTCIPPRPPPPPPC";  // Autorizada … AnuladoGerencialmente
  for (int i = 0; i < 18; ++i)
    EXPECT_EQ(freight::RetornaSituacaoCTe(static_cast<En::SituacaoCTeSefaz>(i)), std::string(1, cte[i])) << i;
  const std::string mdfe = "PDPPAPAPCDPPP";  // Todos … EventoInclusaoMotoristaEnviado
  // The bounds, 18 above and 13 here, equal the lengths of the two strings. A new enumerator is
  // not tested until both its string and its bound grow.
  for (int i = 0; i < 13; ++i)
    EXPECT_EQ(freight::RetornaSituacaoMDFe(static_cast<En::StatusMDFe>(i)), std::string(1, mdfe[i])) << i;
}

TEST_F(MultiCTeResolve, AFailureEndsTheFirstPhaseButTheImportAndTheSituationStillRun) {
  Envia3();
  docs_.Carga(Carga({"Autorizada"}));
  // Takes the XML from the second of three invoices, so the failure falls in the middle: one
  // invoice has already gone through and one has not been reached.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET ARQUIVO_NFE = NULL WHERE ID_NOTA_FISCAL = 1002");
  int importacoes = 0;
  const auto log = Resolve(&importacoes);
  EXPECT_TRUE(Tem(Juntas(log), "ERRO Erro ao resolver a Carga. (\nNão encontrado o Arquivo XML para a NFe: 5002\n)"))
      << Juntas(log);
  EXPECT_EQ(importacoes, 1);
  // the first invoice went, the third waits; nothing fetched
  EXPECT_EQ(docs_.Arquivos().size(), 1u);
  // INTEGRADO is 1 for a tied item, so the sum counts them. The first invoice's tie is kept
  // although the phase failed after it.
  EXPECT_EQ(Valor("SELECT SUM(INTEGRADO) FROM TALVO_VEN.ITEM_MULTICTE").AsFloat(), 1);
  EXPECT_EQ(Acoes(), (std::vector<std::string>{"EnviarArquivoXMLNFe", "IntegrarNotasFiscais", "BuscarSituacaoCarga"}));

  // A tie the platform refuses (an order it does not know) stays pending.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET ARQUIVO_NFE = 'x' WHERE ID_NOTA_FISCAL = 1002");
  // The second invoice has a file again, so its upload passes and the failure moves to the tie:
  // 777 is not among the load's orders and the fake answers with code 300.
  Sql("UPDATE TALVO_VEN.ITEM_MULTICTE SET PROTOCOLO_INTEGRACAO = 777 WHERE SEQUENCIAL_PEDIDO = 2");
  const auto recusa = Resolve();
  EXPECT_TRUE(Tem(Juntas(recusa), "Código Retorno: 300 Mensagem: Carga 9100 ou pedido 777 não encontrado.")) << Juntas(recusa);
  // RESOLVE_INTEGRACAO = 1 marks an entry that is still open. The refused tie is found there under
  // key 2.
  EXPECT_EQ(Valor("SELECT SITUACAO || ' ' || CHAVE FROM TALVO_MAT.INTEGRACAO_LOG WHERE RESOLVE_INTEGRACAO = 1").AsString(),
            "Integração Pendente 2");
}

// Code 500 counts only with what the operation answers.
TEST_F(MultiCTeResolve, Code500CountsOnlyWithItsResult) {
  struct Caso {
    const char* nome;
    std::string upload, tie;  // the Objeto each answers with 500
    bool integrado;
    const char* erro;
  } casos[] = {
      {"a token and a tie", "<a:Objeto>TK-500</a:Objeto>", "<a:Objeto>true</a:Objeto>", true, nullptr},
      {"no token", "<a:Objeto i:nil=\"true\"/>", "<a:Objeto>true</a:Objeto>", false, "Código Retorno: 500 Mensagem: "},
      {"a tie not made", "<a:Objeto>TK-500</a:Objeto>", "<a:Objeto>false</a:Objeto>", false,
       "Código Retorno: 500 Mensagem: "},
  };
  // SetUp and TearDown are called by hand so that each case begins with new rows. The test
  // framework also runs its own SetUp before the first case and its own TearDown after the last,
  // so both have to bear being run twice in a row.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    Nota(1, "A");
    Envia();
    // A load without CT-es is enough here, as the case is decided by the upload and the tie.
    docs_.Carga(Carga({}));
    // The fake looks up handlers before fixed replies, so this one wins over whatever reply is set
    // for the same action. It runs on the server's thread and holds the case by reference, which
    // is valid because the array lives until the test ends.
    f_.Trata(freight::testing::DocumentosFalsos::kAcaoEnviarNFe, [&](const freight::testing::PedidoRecebido&) {
      return RespostaFalsa{.body = FakePlataforma::Envelope("EnviarArquivoXMLNFe",
                                                            resp::Cabeca(500, "") + c.upload + resp::Status(false))};
    });
    f_.Trata(freight::testing::DocumentosFalsos::kAcaoIntegrarNotas, [&](const freight::testing::PedidoRecebido&) {
      return RespostaFalsa{.body = FakePlataforma::Envelope("IntegrarNotasFiscais",
                                                            resp::Cabeca(500, "") + c.tie + resp::Status(false))};
    });
    const auto log = Resolve();
    // With a token and a true tie, code 500 still integrates the item. A nil token or a false tie
    // leaves it at 0 and puts the code in the log.
    EXPECT_EQ(Valor("SELECT INTEGRADO FROM TALVO_VEN.ITEM_MULTICTE").AsFloat(), c.integrado ? 1 : 0) << Juntas(log);
    // a token taken from a 500 is not stored
    EXPECT_TRUE(Valor("SELECT TOKEN_NF FROM TALVO_VEN.ITEM_MULTICTE").IsNull());
    if (c.erro) EXPECT_TRUE(Tem(Juntas(log), c.erro)) << Juntas(log);
    else EXPECT_FALSE(Tem(Juntas(log), "ERRO")) << Juntas(log);
    TearDown();
    // Limpa empties the request list and leaves the handlers registered; the next case replaces
    // them before it calls Resolve.
    f_.Limpa();
    aceitas_ = 0;
  }
}

// While a cancellation is pending "Resolve" only asks its outcome.
TEST_F(MultiCTeResolve, APendingCancellationIsOnlyAskedItsOutcome) {
  Envia3();
  docs_.Carga(Carga({"Autorizada"}));
  // E is the letter of a cancellation under way. Set directly on the row, it makes Resolve take
  // the short path without a cancellation having been requested first.
  Sql("UPDATE TALVO_VEN.ROMANEIO_MULTICTE SET SITUACAO_CANCELAMENTO = 'E'");
  f_.Responde(resp::kAcaoDetalhesCancelamento, {.body = resp::DetalhesCancelamento("EmCancelamento", "")});
  int importacoes = 0;
  const auto log = Resolve(&importacoes);
  // The three invoices have not been uploaded at this point, yet no upload, tie or fetch is made.
  EXPECT_EQ(Acoes(), (std::vector<std::string>{"ConsultarDetalhesCancelamentoDaCarga", "BuscarSituacaoCarga"}))
      << Juntas(log);
  EXPECT_EQ(importacoes, 1);
  // The update above wrote just the letter. The reason and the user must be on the row by the end
  // of Resolve, and EmCancelamento keeps the letter at E.
  EXPECT_EQ(Valor("SELECT SITUACAO_CANCELAMENTO || ' ' || MOTIVO_CANCELAMENTO || ' ' || USUARIO_CANCELAMENTO "
                  "FROM TALVO_VEN.ROMANEIO_MULTICTE")
                .AsString(),
            "E Carga duplicada FATURISTA");
}

// Adds the request for a cancellation to the Resolve fixture, so the same three sent invoices and
// the same load 9100 serve as its starting point.
class MultiCTeCancela : public MultiCTeResolve {
protected:
  std::vector<std::string> Cancela(const std::string& motivo) {
    MultiCTe m(base_, 700);
    m.caFile = f_.Certificado();
    std::vector<std::string> linhas;
    m.exibirLog = [&](const std::string& t, int cor) {
      linhas.push_back((cor == freight::kCorErro ? "ERRO " : cor == freight::kCorSucesso ? "OK " : "") + t);
    };
    m.CarregaCabecalho();
    // The request reports a refusal by throwing. The text is caught and added to the log as a
    // "FALHA " line, so a test can look at log and exception in one place.
    try {
      m.SolicitaCancelamentoCarga(m.ProtocoloCarga(), motivo, "FATURISTA");
    } catch (const std::exception& e) {
      linhas.push_back(std::string("FALHA ") + e.what());
    }
    return linhas;
  }
};

TEST_F(MultiCTeCancela, TheOutcomeMapsToTheLoadsRow) {
  struct Caso {
    const char* situacao;
    const char* rejeicao;
    const char* letra;
  } casos[] = {
      {"Cancelada", "", "C"},
      {"EmCancelamento", "", "E"},
      {"CancelamentoRejeitado", "Carga com CT-e autorizado.", "R"},
      {"AguardandoAprovacao", "", "E"},
  };
  // The request is accepted with the same reply in every case; what varies is the reply to the
  // query for details. The letter on the row must therefore follow the second answer: a load
  // awaiting approval is still E, like one being cancelled.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.situacao);
    SetUp();
    Envia3();
    f_.Responde(resp::kAcaoSolicitarCancelamento,
                {.body = resp::CancelamentoSolicitado(200, "", true, "EmCancelamento")});
    f_.Responde(resp::kAcaoDetalhesCancelamento, {.body = resp::DetalhesCancelamento(c.situacao, c.rejeicao)});
    const auto log = Cancela("Carga lançada em duplicidade no romaneio");
    // The outcome is asked right after the request, in the same call, without waiting for the next
    // Resolve.
    EXPECT_EQ(Acoes(), (std::vector<std::string>{"SolicitarCancelamentoDaCarga", "ConsultarDetalhesCancelamentoDaCarga"}));
    // The rejection text is empty except for R, so the expected value is "C||FATURISTA" for the
    // first case and "R|Carga com CT-e autorizado.|FATURISTA" for the third.
    EXPECT_EQ(Valor("SELECT SITUACAO_CANCELAMENTO || '|' || NVL(MOTIVO_REJEICAO_CANCELAMENTO, '') || '|' || "
                    "USUARIO_CANCELAMENTO FROM TALVO_VEN.ROMANEIO_MULTICTE")
                  .AsString(),
              std::string(c.letra) + "|" + c.rejeicao + "|FATURISTA")
        << Juntas(log);
    // Unlike the CT-e's issue date, the cancellation keeps its time of day, 10:05.
    EXPECT_EQ(Valor("SELECT DATA_CANCELAMENTO FROM TALVO_VEN.ROMANEIO_MULTICTE").AsFloat(),
              db::EncodeDateTime({2026, 12, 30, 10, 5, 0, 0}));
    const std::string pedido = f_.Pedidos()[0].body;
    // The surrounding angle brackets make sure the text is the whole content of its element, with
    // the accents unchanged.
    EXPECT_TRUE(Tem(pedido, ">Carga lançada em duplicidade no romaneio<")) << pedido;
    EXPECT_TRUE(Tem(pedido, ">FATURISTA<")) << pedido;
    // a cancelled load leaves the screen's queries with its items
    MultiCTe m(base_, 700);
    m.caFile = f_.Certificado();
    // A new object reads the load from the database: protocol 0 means that no live load was found,
    // as after C, while E and R still give 9100.
    EXPECT_EQ(m.ProtocoloCarga(), std::string(c.letra) == "C" ? 0 : 9100);
    // and the situation update that ends the cancellation does not bring it back as a live load
    m.AtualizaSituacaoCarga(9100);
    // The situation update must work on the existing row. A second row for the load would bring a
    // live protocol back after the cancellation.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO_MULTICTE").AsFloat(), 1);
    EXPECT_EQ(m.ProtocoloCarga(), std::string(c.letra) == "C" ? 0 : 9100);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.INTEGRACAO_LOG WHERE RESOLVE_INTEGRACAO = 0 AND CHAVE = '700'")
                  .AsFloat(),
              2);
    TearDown();
    f_.Limpa();
    aceitas_ = 0;
  }
}

TEST_F(MultiCTeCancela, ARefusedRequestLeavesTheRowAndAPendingEntry) {
  Envia3();
  f_.Responde(resp::kAcaoSolicitarCancelamento,
              {.body = resp::CancelamentoSolicitado(409, "Carga já possui MDF-e encerrado.", false, "CancelamentoRejeitado")});
  const auto log = Cancela("Carga lançada em duplicidade no romaneio");
  EXPECT_TRUE(Tem(Juntas(log), "FALHA Código Retorno: 409 Mensagem: Carga já possui MDF-e encerrado.")) << Juntas(log);
  // The refused reply also carries the situation CancelamentoRejeitado, but the row stays null: R
  // is for a request that was accepted and then rejected, not for one refused at once.
  EXPECT_TRUE(Valor("SELECT SITUACAO_CANCELAMENTO FROM TALVO_VEN.ROMANEIO_MULTICTE").IsNull());
  // The open entry names both the load, 700, and its platform protocol, 9100.
  EXPECT_EQ(Valor("SELECT SITUACAO || '|' || IDENTIFICADOR FROM TALVO_MAT.INTEGRACAO_LOG WHERE RESOLVE_INTEGRACAO = 1")
                .AsString(),
            "Integração Pendente|SolicitarCancelamentoDaCarga: Romaneio(700) Protocolo Integracao (9100)");
}

}  // namespace

namespace {

// The purchase-invoice forms as a recorder: which form read and which saved
// each CT-e, with what it was handed; a key it refuses fails the save with
// the form's text.
struct ImportacaoGravada {
  // The form that read the XML and the form that saved it are kept apart because a layout may use
  // two different ones.
  std::string leitura, gravacao;
  freight::DadosImportacaoCTe dados;
};

// Stands in for the forms that save a purchase invoice. Its lists belong to the fixture and are
// held by reference, so the records outlive the form object and a key added or removed by a test
// counts at once.
class FormulariosGravados : public freight::ImportacaoNotaEntrada {
public:
  FormulariosGravados(std::vector<ImportacaoGravada>& g, const std::set<std::string>& recusadas)
      : gravadas_(g), recusadas_(recusadas) {}
  void Le(const std::string& formulario, const std::string&) override { leitura_ = formulario; }
  // The order gives three outcomes. A refused key throws before anything is recorded. Any other
  // key is recorded first, with the form of the latest Le, and an inconsistent one then throws
  // after its invoice is written, so it still counts as a save.
  void Grava(const std::string& formulario, const freight::DadosImportacaoCTe& d) override {
    if (recusadas_.count(d.chaveAcesso)) throw std::runtime_error("Fornecedor não cadastrado: 44555666000199.");
    gravadas_.push_back({leitura_, formulario, d});
    if (inconsistentes_ && inconsistentes_->count(d.chaveAcesso)) {
      // the invoice written, its closing refused
      banco_->Session().ExecuteWith(
          "INSERT INTO TALVO_MAT.NOTA_ENTRADA (CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA, CHAVE_ACESSO_NFE) VALUES (1, 9901, :c)",
          {{"c", d.chaveAcesso}});
      // The separate exception type is what tells the importer that the invoice exists despite the
      // error, unlike the plain runtime_error of a refusal.
      throw freight::NotaImportadaComInconsistencias("Erro ao importar nota 4101 - Multi CTe importado com inconsistências");
    }
  }
  // Both pointers are optional together: a null set turns the inconsistent case off, but once a
  // set is given the database must be given too, as it is used without a check.
  const std::set<std::string>* inconsistentes_ = nullptr;
  db::Database* banco_ = nullptr;

private:
  std::vector<ImportacaoGravada>& gravadas_;
  const std::set<std::string>& recusadas_;
  std::string leitura_;
};

// Runs the real import over three CT-es written straight into the items, with the forms replaced
// by the recorder. No reply from the platform is set up for it.
class MultiCTeImporta : public MultiCTeResolve {
protected:
  void SetUp() override {
    MultiCTeResolve::SetUp();
    // Removes any existing configuration so that the row inserted next is the one the import
    // reads. Its start date, 1 December, lies before the CT-es' issue date of 30 December, so they
    // qualify.
    Sql("DELETE FROM TALVO.CONFIG_TALVO");
    Sql("INSERT INTO TALVO.CONFIG_TALVO (INICIO_IMPOSTO_ENTRADA_AUTO) VALUES (:d)", {{"d", db::EncodeDate(2026, 12, 1)}});
    Sql("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, POSSUI_CENTRO_CUSTO) "
        "VALUES (300, '3.1.02.004', 'Fretes sobre vendas', 0)");
    Sql("UPDATE TALVO_VEN.PARAMETROS SET MULTICTE_CATEGORIA = 12, MULTICTE_CONTA_CONTABIL = 300");
    Sql("UPDATE TALVO_FIS.EMPRESA SET UF = 'MS'");
    // Three orders sent and tied, each with its authorised CT-e of a layout.
    const char* versoes[] = {"3.00", "4.00", "2.00"};
    // The items differ in the layout version of their XML, which decides the forms: order 1 has
    // 3.00, order 2 has 4.00 and order 3 has 2.00. Their numbers run from 4101 to 4103.
    for (int p = 1; p <= 3; ++p) {
      Nota(p, "A", 1);
      Sql("UPDATE TALVO_VEN.ITEM_MULTICTE SET CTE_NUMERO = :n, CTE_SERIE = '1', CTE_CHAVE_ACESSO = :c, "
          "CTE_DATA_EMISSAO = :d, CTE_SITUACAO = 'A', CTE_XML = :x WHERE SEQUENCIAL_PEDIDO = :p",
          {{"n", 4100 + p},
           {"c", Chave(p)},
           {"d", db::EncodeDate(2026, 12, 30)},
           {"x", std::string("<cteProc versao=\"") + versoes[p - 1] +
                     "\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><CTe><infCte/></CTe></cteProc>"},
           {"p", p}});
    }
    // The factory is shared beyond this test and the lambda keeps a pointer to the fixture, so
    // TearDown has to clear it. Each call makes a new form, and all of them write to the fixture's
    // one list.
    freight::AbreImportacaoNotaEntrada() = [this](db::Database& base) {
      auto f = std::make_unique<FormulariosGravados>(gravadas_, recusadas_);
      f->inconsistentes_ = &inconsistentes_;
      f->banco_ = &base;
      return f;
    };
  }
  void TearDown() override {
    // Cleared before the base TearDown; otherwise a later test could call a lambda whose fixture
    // is gone.
    freight::AbreImportacaoNotaEntrada() = nullptr;
    MultiCTeResolve::TearDown();
  }
  // The order's digit appears twice, so the keys differ, and they keep 44 digits as long as p is a
  // single digit.
  static std::string Chave(int p) { return "502612112223330001815700100000041" + std::to_string(p) + "100000000" + std::to_string(p); }
  std::vector<std::string> Importa() {
    MultiCTe m(base_, 700);
    std::vector<std::string> linhas;
    m.exibirLog = [&](const std::string& t, int cor) {
      linhas.push_back((cor == freight::kCorErro ? "ERRO " : cor == freight::kCorSucesso ? "OK " : "") + t);
    };
    m.ImportaCTes();
    return linhas;
  }
  std::string Erro(int pedido) {
    const db::Value v = Valor("SELECT CTE_LOG_ERROS FROM TALVO_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO = " +
                              std::to_string(pedido));
    // A null column reads as an empty text, so comparing with "" means that no error is written
    // for the order.
    return v.IsNull() ? std::string() : v.AsString();
  }
  std::vector<ImportacaoGravada> gravadas_;
  std::set<std::string> recusadas_, inconsistentes_;
};

TEST_F(MultiCTeImporta, EachCTeGoesThroughTheFormsOfItsLayoutAndItsKeyIsRecorded) {
  const auto log = Importa();
  ASSERT_EQ(gravadas_.size(), 3u) << Juntas(log);
  struct Esperado {
    const char *leitura, *gravacao;
  } esperados[] = {{"V3", "V3"}, {"V3", "V2"}, {"V2", "V2"}};  // 3.00, 4.00, 2.00
  // Layout 3.00 is read and saved by V3 and 2.00 by V2, while 4.00 is read by V3 but saved by V2.
  // The account is expected for the first alone, so it follows the saving form and not the reading
  // one.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto& g = gravadas_[static_cast<size_t>(i)];
    EXPECT_EQ(g.leitura, esperados[i].leitura);
    EXPECT_EQ(g.gravacao, esperados[i].gravacao);
    EXPECT_EQ(g.dados.chaveAcesso, Chave(i + 1));
    EXPECT_EQ(g.dados.especie, "CTE");
    EXPECT_EQ(g.dados.ufEmpresa, "MS");
    EXPECT_EQ(g.dados.categoriaEntrada, "12");
    EXPECT_EQ(g.dados.dataEmissao, db::EncodeDate(2026, 12, 30));
    EXPECT_TRUE(Tem(g.dados.xml, "<cteProc")) << g.dados.xml;
    // the account goes to the current form only
    EXPECT_EQ(g.dados.conta, i == 0 ? "3.1.02.004" : "");
  }
  EXPECT_EQ(std::count(log.begin(), log.end(), "OK Nota Fiscal de Entrada importada com sucesso."), 3) << Juntas(log);
  // COUNT gives the three rows, and MIN brings a value of each column into one line; for the
  // number that is 4101, the smallest of the three.
  EXPECT_EQ(Valor("SELECT COUNT(*) || ' ' || MIN(TIPO_CONSULTA) || ' ' || MIN(WEBSERVICE_RETORNO) || ' ' || "
                  "MIN(CNPJ_EMITENTE) || ' ' || MIN(SITUACAO_NFE) || ' ' || MIN(NNF) FROM TALVO_FIS.MDE_CONSULTARETORNO")
                .AsString(),
            "3 CTE Inserção Multi Cte 11222333000181 A 4101");
  EXPECT_EQ(Valor("SELECT VALOR_TOTAL FROM TALVO_FIS.MDE_CONSULTARETORNO WHERE NNF = 4102").AsFloat(), 213.5);

  // Recorded keys are passed over silently.
  const auto depois = Importa();
  // Not even the line that announces an import appears when there is nothing left to import.
  EXPECT_TRUE(depois.empty()) << Juntas(depois);
  EXPECT_EQ(gravadas_.size(), 3u);
}

TEST_F(MultiCTeImporta, AConfigurationGapWritesItsTextAndEndsTheImport) {
  struct Caso {
    const char* sql;
    const char* texto;
  } casos[] = {
      {"UPDATE TALVO.CONFIG_TALVO SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL",
       "É necessário ativar as Regras de Imposto Automático para realizar a importação do Multi Cte"},
      {"UPDATE TALVO.CONFIG_TALVO SET INICIO_IMPOSTO_ENTRADA_AUTO = INICIO_IMPOSTO_ENTRADA_AUTO + 30",
       "Data de Emissão é \"anterior\" a data de ativação das Regras de Imposto Automático"},
      {"DELETE FROM TALVO_VEN.PARAMETROS",
       "Não foi configurado uma \"Categoria de Entrada\" para a importação do Multi Cte!\rVerifique em: Parâmetros "
       "Módulo de Vendas -> Aba \"Multi CTe\" -> \"Categoria CTe\"."},
      {"UPDATE TALVO_VEN.PARAMETROS SET MULTICTE_CONTA_CONTABIL = NULL",
       "Não foi configurado uma \"Conta Contábil\" para a importação do Multi Cte!\rVerifique em: Parâmetros Módulo de "
       "Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> \"Conta Contábil\"."},
      {"UPDATE TALVO_FIS.CONTA_CONTABIL SET POSSUI_CENTRO_CUSTO = 1",
       "Não foi configurado um \"Objeto de Custo\" para a importação do Multi Cte!\rVerifique em: Parâmetros Módulo de "
       "Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> \"Objeto de Custo\"."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sql);
    // Each gap is undone together with the error text the import wrote, so the next case starts
    // from the complete configuration. A commit on this session during the import would discard
    // the savepoint and make the rollback fail.
    session_->Execute("SAVEPOINT caso");
    Sql(c.sql);
    const auto log = Importa();
    // In the second case the start date moves from 1 to 31 December, one day after the CT-es were
    // issued, which is enough to stop the import.
    EXPECT_EQ(Erro(1), c.texto);
    EXPECT_EQ(Erro(2), "");  // the next CT-e waits for the next resolve
    // The pane tells the outcome: not imported, and why.
    EXPECT_EQ(log, (std::vector<std::string>{"Iniciando importação da Nota Fiscal de Entrada.", " ",
                                             std::string("ERRO A Nota Fiscal de Entrada não foi importada: ") + c.texto,
                                             " "}));
    EXPECT_TRUE(gravadas_.empty());
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_FIS.MDE_CONSULTARETORNO").AsFloat(), 0);
    session_->Execute("ROLLBACK TO SAVEPOINT caso");
  }
  // issued on the rules' first day: passes
  Sql("UPDATE TALVO.CONFIG_TALVO SET INICIO_IMPOSTO_ENTRADA_AUTO = :d", {{"d", db::EncodeDate(2026, 12, 30)}});
  // With the start date equal to the issue date, 30 December, all three are saved: the import
  // stops for an earlier issue date, not for an equal one.
  Importa();
  EXPECT_EQ(gravadas_.size(), 3u);
}

TEST_F(MultiCTeImporta, ARefusedCTeDoesNotStopTheNextAndIsOfferedAgain) {
  recusadas_.insert(Chave(2));
  // The third CT-e fails for another reason, its missing XML, before any form could save it. Two
  // different failures in one run show that neither stops the loop.
  Sql("UPDATE TALVO_VEN.ITEM_MULTICTE SET CTE_XML = NULL WHERE SEQUENCIAL_PEDIDO = 3");
  const auto log = Importa();
  EXPECT_EQ(Erro(2), "Fornecedor não cadastrado: 44555666000199.");
  EXPECT_EQ(Erro(3), "Erro ao importar XML do CTe: Chave de Acesso: " + Chave(3) + " não encontrada!");
  EXPECT_EQ(std::count(log.begin(), log.end(), "ERRO Houveram inconsistências na importação da Nota Fiscal de Entrada."), 2)
      << Juntas(log);
  ASSERT_EQ(gravadas_.size(), 1u);
  // The greatest key is that of the first CT-e, and the count below is 1, so neither failed CT-e
  // was recorded as received.
  EXPECT_EQ(Valor("SELECT MAX(CHAVE) FROM TALVO_FIS.MDE_CONSULTARETORNO").AsString(), Chave(1));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_FIS.MDE_CONSULTARETORNO").AsFloat(), 1);

  // offered again once the supplier is there: imported, its error cleared
  recusadas_.clear();
  // The first CT-e is passed over because its key is recorded, the second is saved now, and the
  // third still lacks its XML. That makes one new save, two in all.
  Importa();
  ASSERT_EQ(gravadas_.size(), 2u);
  EXPECT_EQ(gravadas_[1].dados.chaveAcesso, Chave(2));
  EXPECT_EQ(Erro(2), "");
}

// A CT-e saved whose closing was refused keeps its invoice and is recorded as received with it, so
// it is not imported a second time; the refusal is the row's error.
TEST_F(MultiCTeImporta, AnInvoiceSavedButNotClosedKeepsItsKeyAndReportsTheRefusal) {
  inconsistentes_.insert(Chave(1));
  const auto log = Importa();
  EXPECT_EQ(Erro(1), "Erro ao importar nota 4101 - Multi CTe importado com inconsistências");
  EXPECT_EQ(Erro(2), "");
  // The invoice row was written before the exception, so finding it shows that the error did not
  // roll it back.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '" + Chave(1) + "'").AsFloat(), 1);
  // This record is what keeps the CT-e from being offered again; without it the next import would
  // write a second invoice for the same key.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_FIS.MDE_CONSULTARETORNO WHERE CHAVE = '" + Chave(1) + "'").AsFloat(), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "ERRO Houveram inconsistências na importação da Nota Fiscal de Entrada."), 1)
      << Juntas(log);
  // The path through the exception must also end its transaction, or later work on this connection
  // would join it.
  EXPECT_FALSE(base_.InTransaction());
  const size_t antes = gravadas_.size();
  Importa();
  // The recorder adds an inconsistent CT-e to its list before it throws, so a second attempt would
  // show as a longer list.
  EXPECT_EQ(gravadas_.size(), antes) << "offered again";
}

}  // namespace
