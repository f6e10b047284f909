// CF-e SAT coupons through a loopback stand-in of the SAT's service: the
// creation checks, the send with its stored text, the offline query and the
// coupon row it rewrites only on change, cancellation, printing, the reply
// errors, the client's identification and the plain-letter replacement.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "edoc/U_SAT.h"
#include "edoc/U_eDoc_Frame.h"
#include "edoc/U_eDoc_Tx2.h"
#include "edoc/tests/BaseEdocTeste.h"
#include "edoc/tests/FakeSatEndpoint.h"
#include "platform/net/Http.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Screenshot.h"

namespace edoc::test {
namespace {

// Exercises the coupon code against an HTTP fake on the loopback address. The fixture stores
// terminal 4, whose port is the fake's, and coupon 800. A test scripts a reply for each path,
// calls a TSAT object, then checks the returned record, the coupon row and the requests received.
// Replies are fields split by the delimiter held in the parameters row. Address, port and
// delimiter are checked when a TSAT is created, so they must be set before that. A second fixture
// adds the rows from which the coupon text is built.
const ClienteSAT kCliente{"11222333000181", "LOJAS", "caixa4", "s3nh@-secreta"};
// The letters CFe belong to the key: it is expected with them in the row, in the request addresses
// and in the name of the downloaded file.
const char* const kChave = "CFe35261211222333000181599001234560000012345678";

class SATTests : public BaseEdocTeste {
protected:
  void SetUp() override {
    BaseEdocTeste::SetUp();
    Sql("INSERT INTO TALVO_PDV.PARAMETROS (CODIGO_EMPRESA, SAT_DELIMITADOR) VALUES (1, '|')");
    // The port is known only at run time, so it is bound as a value. FORMA_IMPRESSAO 'E' sends the
    // coupon straight to the named printer, while 'P', set by a later test, goes through a PDF.
    Sql("INSERT INTO TALVO_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, SAT_IP, SAT_PORTA, SAT_SERIE, FORMA_IMPRESSAO, "
        "NFCE_IMPRESSORA) VALUES (4, 1, '127.0.0.1', :porta, '900123', 'E', 'EPSON CX4')",
        {{"porta", std::to_string(sat_.port())}});
    // The coupon starts as 'P'. Tests of refused or failed calls look for this value to show that
    // the row was left alone.
    Sql("INSERT INTO TALVO_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, SITUACAO) VALUES (800, 1, 4, 'P')");
  }
  // The argument is pasted into the SELECT, so it may be an expression such as TO_CHAR(...) as
  // well as a column name. NULL comes back as "<null>", which keeps an unset column apart from
  // stored text.
  std::string Coluna(const char* coluna) {
    const db::Value v = Valor(std::string("SELECT ") + coluna + " FROM TALVO_PDV.CUPOM WHERE ID_CUPOM = 800");
    return v.IsNull() ? "<null>" : v.AsString();
  }
  static std::string Mensagem(const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "<none>";
  }

  // As a member it is built before SetUp runs, so its port is already available for the terminal's
  // row.
  FakeSatEndpoint sat_;
};

// Accents go while upper and lower case stay, and both ordinal signs turn into a full stop, so "Nº
// 5ª" gives "N. 5.". Plain text, digits and empty text come back unchanged.
TEST(SATReplaceCaracteres, AccentedLettersAndOrdinalSigns) {
  const struct {
    const char* de;
    const char* para;
  } casos[] = {
      {"Ação", "Acao"}, {"Nº 5ª", "N. 5."}, {"ÉÇÃÕÜ êîôû", "ECAOU eiou"}, {"sem acento 123", "sem acento 123"},
      {"", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(TF_SAT::ReplaceCaracteres(c.de), c.para) << c.de;
}

// The updates add up from case to case. The second restores the address but blanks the port, and
// the third restores the port and must succeed, so the fourth fails on the delimiter alone. A null
// message stands for a creation that throws nothing.
TEST_F(SATTests, CreationRefusesAMissingAddressPortOrDelimiter) {
  const struct {
    const char* sql;
    const char* mensagem;
  } casos[] = {
      {"UPDATE TALVO_PDV.PDV SET SAT_IP = NULL",
       "Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT."},
      {"UPDATE TALVO_PDV.PDV SET SAT_IP = '127.0.0.1', SAT_PORTA = ' '",
       "Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT."},
      {"UPDATE TALVO_PDV.PDV SET SAT_PORTA = '1'",  // the next case's terminal has its port again
       nullptr},
      {"UPDATE TALVO_PDV.PARAMETROS SET SAT_DELIMITADOR = NULL",
       "O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado na "
       "talvo_pdv.parametros campo sat_delimitador."},
  };
  for (const auto& c : casos) {
    Sql(c.sql);
    // The object lives only inside the lambda, so even the creation that succeeds has released the
    // shared form before the check on F_SAT.
    const std::string m = Mensagem([] { TSAT sat(4, 800, nullptr, kCliente); });
    EXPECT_EQ(m, c.mensagem ? c.mensagem : "<none>") << c.sql;
  }
  // Terminal 99 has no row and is refused like one without an address. The delimiter is still NULL
  // from the last case, so this also shows that the address is checked before the delimiter.
  EXPECT_EQ(Mensagem([] { TSAT sat(99, 800, nullptr, kCliente); }),
            "Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT.");
  EXPECT_EQ(F_SAT, nullptr) << "a refused creation leaves no shared form behind";
  // Nothing was asked of the SAT and the coupon is as it was.
  EXPECT_TRUE(sat_.requests().empty());
  EXPECT_EQ(Coluna("SITUACAO"), "P");
  EXPECT_EQ(Coluna("TXT2"), "<null>");
}

// The shared form F_SAT, never shown, comes with the first SAT object and stays while any lives.
TEST_F(SATTests, TheSharedFormLivesWhileAnySatObjectDoes) {
  // The test relies on no earlier SAT object being alive, otherwise the first creation below would
  // find a form instead of making one.
  ASSERT_EQ(F_SAT, nullptr);
  {
    TSAT primeiro(4, 800, nullptr, kCliente);
    ASSERT_NE(F_SAT, nullptr);
    EXPECT_EQ(F_SAT->Name(), "F_SAT");
    EXPECT_FALSE(F_SAT->Visible());
    // Its picture, grabbed without showing it: the form carries the SAT component, no screen.
    EXPECT_TRUE(ui::GrabToPng(F_SAT, qEnvironmentVariable("TALVO_UPDATE_SCREENS") == "1"
                                         ? std::string(TALVO_SOURCE_DIR) + "/docs/screens/TF_SAT.png"
                                         : ui::ReviewShotPath("TF_SAT")));
    EXPECT_FALSE(F_SAT->Visible());
    TF_SAT* compartilhado = F_SAT;
    {
      TSAT segundo(4, 800, nullptr, kCliente);
      EXPECT_EQ(F_SAT, compartilhado) << "made once, by the first";
    }
    EXPECT_EQ(F_SAT, compartilhado) << "the first still works with it";
  }
  EXPECT_EQ(F_SAT, nullptr) << "freed with the last";
}

TEST_F(SATTests, QueryAuthorisedThenCancelledRewritesTheRowOnlyOnChange) {
  // Counting from one, field 1 is the key, 3 the status, 5 the date, 6 the time, 7 the number and
  // 10 the description. The text after the tenth field must not leak into descricao().
  sat_.responder("/ManagerAPIWeb/nfce/consultaoffline",
                 std::string(kChave) + "|x|06000|y|2026-12-10|103015|123456|a|b|Autorizado|resto");
  TSAT sat(4, 800, nullptr, kCliente);
  TRetornoManager r;
  sat.ConsultarCFeSAT(r);
  EXPECT_EQ(r.situacao, "A");
  EXPECT_EQ(r.codigoRetorno, "100");
  EXPECT_EQ(r.descricaoRetorno, "Autorizado o uso da CFe pelo SAT.");
  EXPECT_EQ(r.numero_documento, "123456");
  EXPECT_EQ(r.chaveAcesso, kChave);
  EXPECT_EQ(sat.DataEmissao(), "10/12/2026");
  EXPECT_EQ(sat.descricao(), "Autorizado");
  EXPECT_EQ(Coluna("SITUACAO"), "A");
  EXPECT_EQ(Coluna("CHAVE_ACESSO"), kChave);
  EXPECT_EQ(Coluna("NUMERO_DOCUMENTO"), "123456");
  EXPECT_EQ(Coluna("SERIE_NFE"), "900123");
  // The date and the time come from two separate fields: 2026-12-10 and 103015 are stored as one
  // moment, 10/12/2026 10:30:15.
  EXPECT_EQ(Coluna("TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')"), "10/12/2026 10:30:15");

  const std::vector<SatRequest> pedidos = sat_.requests();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].method, "GET");
  // The query identifies the coupon by its own id, 800, and not by the key, so it works before any
  // key is stored.
  EXPECT_EQ(pedidos[0].target, "/ManagerAPIWeb/nfce/consultaoffline?consulta=sat&filtro=idintegracao=800");
  // The client's identification travels in the cookie with the password as typed, the @ not
  // escaped.
  EXPECT_EQ(pedidos[0].cookie, "ManagerAPIWeb=cnpj=11222333000181&grupo=LOJAS&usuario=caixa4&senha=s3nh@-secreta;");
  EXPECT_EQ(pedidos[0].headers.at("content-encoding"), "UFT-8");
  EXPECT_EQ(pedidos[0].headers.at("content-language"), "pt-br");

  // The same situation again: the row is left as it is.
  Sql("UPDATE TALVO_PDV.CUPOM SET NUMERO_DOCUMENTO = 1");
  sat.ConsultarCFeSAT(r);
  // The 1 written above is a marker. Had the second query rewritten the row, the reply's 123456
  // would be back.
  EXPECT_EQ(Coluna("NUMERO_DOCUMENTO"), "1");

  // Cancelled at the SAT: rewritten, the authorisation date kept.
  sat_.responder("/ManagerAPIWeb/nfce/consultaoffline",
                 std::string(kChave) + "|x|07000|y|20261211|090000|123456|a|b|Cancelado");
  TRetornoManager c;
  sat.ConsultarCFeSAT(c);
  // Status 07000 gives situation C and code 101, where 06000 gave A and 100. The date in this
  // reply has no hyphens, so both spellings have to be accepted.
  EXPECT_EQ(c.situacao, "C");
  EXPECT_EQ(c.codigoRetorno, "101");
  EXPECT_EQ(c.descricaoRetorno, "Cancelamento Homologado pelo SAT.");
  EXPECT_EQ(Coluna("SITUACAO"), "C");
  // The marker 1 has been replaced by the reply's number, which proves that the change of
  // situation caused a rewrite.
  EXPECT_EQ(Coluna("NUMERO_DOCUMENTO"), "123456");
  // Taking the date of the cancellation reply would have given 11/12/2026 09:00:00 here.
  EXPECT_EQ(Coluna("TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')"), "10/12/2026 10:30:15");

  // Another status leaves result and row alone.
  sat_.responder("/ManagerAPIWeb/nfce/consultaoffline", std::string(kChave) + "|x|06098|y|20261211|0|9|a|b|Ocupado");
  TRetornoManager o;
  sat.ConsultarCFeSAT(o);
  // The record is new for this query, so an empty situation shows that nothing was filled in, not
  // that an old value was cleared.
  EXPECT_EQ(o.situacao, "");
  EXPECT_EQ(Coluna("SITUACAO"), "C");
}

TEST_F(SATTests, QueryReplyErrors) {
  TSAT sat(4, 800, nullptr, kCliente);
  // The not-found text contains no delimiter either, so it has to be recognised before the
  // delimiter check, or the user would be told of a wrong setting. For an exception reply the
  // first two fields are dropped and the rest keeps its own delimiters, which gives " SAT
  // ocupado|tente de novo".
  const struct {
    const char* resposta;
    const char* mensagem;
  } casos[] = {
      {"", "Problema ao Consultar CFe no SAT: O retorno não foi preenchido pelo SAT"},
      {"nenhum registro foi encontrado", "O Cupom Consultado não foi encontrado no SAT."},
      {"sem delimitador algum",
       "O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está diferente do Delimitador "
       "configurado no NeverStop, por favor verifique."},
      {"EXCEPTION|EspdManSATException|SAT ocupado|tente de novo", " SAT ocupado|tente de novo"},
  };
  for (const auto& c : casos) {
    sat_.responder("/ManagerAPIWeb/nfce/consultaoffline", c.resposta);
    TRetornoManager r;
    EXPECT_EQ(Mensagem([&] { sat.ConsultarCFeSAT(r); }), c.mensagem) << c.resposta;
  }
  // The capital N shows that the match does not depend on the case of the first letter. The
  // exception has its own type, so a caller can tell an unknown coupon from other failures without
  // comparing messages.
  sat_.responder("/ManagerAPIWeb/nfce/consultaoffline", "Nenhum registro foi encontrado");
  TRetornoManager r;
  EXPECT_THROW(sat.ConsultarCFeSAT(r), TRegistroNaoEncontrado);
  EXPECT_EQ(Coluna("SITUACAO"), "P");
}

TEST_F(SATTests, SendStoresTheTextQueriesAndPrintsOnThePrinter) {
  // In a send reply the protocol comes first, then the key, then the status: 777, the key, 06000.
  sat_.responder("/ManagerAPIWeb/nfce/envia", std::string("777|") + kChave + "|06000|Emitido com sucesso");
  sat_.responder("/ManagerAPIWeb/nfce/consultaoffline", std::string(kChave) + "|x|06000|y|20261210|103015|42|a|b|ok");
  sat_.responder("/ManagerAPIWeb/nfce/imprime", "Impresso");
  const std::vector<std::string> texto = {"Formato=tx2", "IdIntegracao=800", "INCLUIR", "xNome_E04=José & Cia",
                                          "SALVAR"};
  TSAT sat(4, 800, nullptr, kCliente);
  TRetornoManager r;
  sat.EnviarTextoCFe(texto, r);
  EXPECT_EQ(sat.protocolo(), "777");
  EXPECT_EQ(r.situacao, "A");
  // The lines are joined by CR LF with none after the last, and the accent and the & are stored as
  // they are.
  EXPECT_EQ(Coluna("TXT2"), "Formato=tx2\r\nIdIntegracao=800\r\nINCLUIR\r\nxNome_E04=José & Cia\r\nSALVAR");
  EXPECT_EQ(Coluna("SITUACAO"), "A");

  const std::vector<SatRequest> p = sat_.requests();
  // One call makes three requests in this order: send, query, print. The ASSERT also guards the
  // indexes used below.
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].method, "POST");
  EXPECT_EQ(p[0].path, "/ManagerAPIWeb/nfce/envia");
  // The body is the stored text, encoded as a query value. Comparing it with the column ties what
  // was sent to what was saved.
  EXPECT_EQ(p[0].body, net::EncodeQueryValue(Coluna("TXT2")));
  // The printer name comes from the terminal's row, with its space written as %20.
  EXPECT_EQ(p[2].target, std::string("/ManagerAPIWeb/nfce/imprime?ChaveNota=") + kChave +
                             "&Url=0&ModoImpressao=impressora&Impressora=EPSON%20CX4&quantidade=1");
}

TEST_F(SATTests, SendRefusedStatusDelimiterAndEmptyReply) {
  const std::string prefixo = "Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\r";
  // A status other than 06000 puts the whole reply into the message. The third reply uses
  // semicolons, so the configured delimiter is not found in it. Each message is wrapped in the
  // same prefix, which ends in a lone CR.
  const struct {
    std::string resposta, mensagem;
  } casos[] = {
      {"777|KEY|06001|Codigo de ativacao invalido",
       "Problema ao Enviar CFe ao SAT: 777|KEY|06001|Codigo de ativacao invalido"},
      {"", "Problema ao Enviar CFe ao SAT: O retorno não foi preenchido pelo SAT"},
      {"777;KEY;06000",
       "O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está diferente do Delimitador "
       "configurado no NeverStop, por favor verifique."},
  };
  TSAT sat(4, 800, nullptr, kCliente);
  for (const auto& c : casos) {
    sat_.responder("/ManagerAPIWeb/nfce/envia", c.resposta);
    TRetornoManager r;
    EXPECT_EQ(Mensagem([&] { sat.EnviarTextoCFe({"INCLUIR", "SALVAR"}, r); }), prefixo + c.mensagem) << c.resposta;
    EXPECT_EQ(r.situacao, "");
  }
  // The text was stored before the reply was read; the coupon stays as it was.
  EXPECT_EQ(Coluna("TXT2"), "INCLUIR\r\nSALVAR");
  EXPECT_EQ(Coluna("SITUACAO"), "P");
  // A failed send goes no further: neither the query nor the print request may follow it.
  for (const SatRequest& p : sat_.requests()) EXPECT_EQ(p.path, "/ManagerAPIWeb/nfce/envia");
}

TEST_F(SATTests, CancelByKey) {
  sat_.responder("/ManagerAPIWeb/nfce/cancela", "55|07000|Cupom cancelado");
  TSAT sat(4, 800, nullptr, kCliente);
  // In a cancel reply the status is the second field, not the third as in a send reply. The text
  // after it keeps its leading delimiter, hence "|Cupom cancelado".
  TRetornoManager r = sat.CancelarCFESAT(kChave, "cliente desistiu");
  EXPECT_EQ(r.situacao, "C");
  EXPECT_EQ(r.descricaoRetorno, "|Cupom cancelado");
  const std::vector<SatRequest> p = sat_.requests();
  ASSERT_EQ(p.size(), 1u);
  // The body carries just the key. The reason given by the caller does not appear in it.
  EXPECT_EQ(p[0].body, net::EncodeQueryValue(std::string("chavenota=") + kChave));

  sat_.responder("/ManagerAPIWeb/nfce/cancela", "55|07007|Prazo esgotado");
  r = sat.CancelarCFESAT(kChave, "");
  // A refused cancellation does not throw. The situation stays empty, and the description holds
  // the status and the text, as in "07007: |Prazo esgotado".
  EXPECT_EQ(r.situacao, "");
  EXPECT_EQ(r.descricaoRetorno, "\r Problema ao Cancelar CFe pelo SAT. \r07007: |Prazo esgotado");
}

TEST_F(SATTests, WithoutThePrinterModeThePdfIsDownloadedAndPrinted) {
  Sql("UPDATE TALVO_PDV.PDV SET FORMA_IMPRESSAO = 'P'");
  // The print request answers with an address instead of a result, and the fake serves that
  // address too, so the download stays on the local machine.
  const std::string endereco = "http://127.0.0.1:" + std::to_string(sat_.port()) + "/pdf/cupom.pdf";
  sat_.responder("/ManagerAPIWeb/nfce/imprime", endereco);
  sat_.responder("/pdf/cupom.pdf", "%PDF-1.4 cupom");
  // The recorder takes the place of the real shell while escopo lives, so the print action is
  // noted and nothing reaches a printer.
  auto shell = std::make_shared<sys::ShellRecorder>();
  sys::ShellScope escopo(shell);
  TSAT sat(4, 800, nullptr, kCliente);
  EXPECT_EQ(sat.ImprimirCFE(kChave), endereco);
  EXPECT_EQ(sat_.requests().at(0).target,
            std::string("/ManagerAPIWeb/nfce/imprime?ChaveNota=") + kChave + "&Url=1&ModoImpressao=PDF");
  const std::string arquivo = GetNomeDiretorioTemp() + kChave + ".pdf";
  ASSERT_EQ(shell->calls.size(), 1u);
  EXPECT_EQ(shell->calls[0].action, "print");
  EXPECT_EQ(shell->calls[0].target, arquivo);
  std::ifstream in(arquivo, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "%PDF-1.4 cupom");
  std::remove(arquivo.c_str());

  // From here the recorder reports failure. The file is downloaded again before the print action
  // is tried, which is why it is removed a second time.
  shell->result = false;
  EXPECT_EQ(Mensagem([&] { sat.ImprimirCFE(kChave); }), "Não foi possível imprimir o arquivo " + arquivo);
  std::remove(arquivo.c_str());
}

TEST_F(SATTests, AnUnreachableServiceNeverShowsThePassword) {
  int porta = 0;
  {
    // The endpoint is made just to obtain a port number and is gone at the end of the block,
    // leaving that port with no listener.
    FakeSatEndpoint fechado;
    porta = fechado.port();
  }
  Sql("UPDATE TALVO_PDV.PDV SET SAT_PORTA = :p", {{"p", std::to_string(porta)}});
  TSAT sat(4, 800, nullptr, kCliente);
  TRetornoManager r;
  const std::string m = Mensagem([&] { sat.EnviarTextoCFe({"INCLUIR", "SALVAR"}, r); });
  // A result of 0 from rfind with start 0 means that the message begins with this text. What
  // follows depends on the system and is not compared.
  EXPECT_EQ(m.rfind("Ocorreu um erro ao enviar o CF-e ao SAT.", 0), 0u) << m;
  // The password travels in the cookie, so an error that quoted the request would reveal it. The
  // first part of the password is enough to detect that.
  EXPECT_EQ(m.find("s3nh@"), std::string::npos) << m;
}


// A coupon of the CF-e with a consumer living on a rural property, two items
// (one of them a fuel of CSOSN 500, quantities of PIS 03) and three payments.
class SATTextoTests : public SATTests {
protected:
  void SetUp() override {
    SATTests::SetUp();
    Sql("UPDATE TALVO_PDV.PARAMETROS SET CNPJ_SOFTWARE_HOUSE = '44555666000199', IDENTIFICACAO_AMBIENTE_NFCE = 1");
    // The spaces around the version are deliberate: the finished text must carry 0.08 without
    // them.
    Sql("UPDATE TALVO_PDV.PDV SET SAT_VERSAO = ' 0.08 ', SAT_ID_MODELO_DOCUMENTO = 59, SAT_SIGN_AC = 'SGR-SAT'");
    Sql("INSERT INTO TALVO_PDV.EMPRESA (CODIGO_EMPRESA, CNPJ, INSCRICAO_ESTADUAL) VALUES "
        "(1, '11.222.333/0001-81', '110.042.490.114')");
    Sql("INSERT INTO TALVO_PDV.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (1, 'SÃO PAULO', 'SP'), (2, 'DOURADOS', 'MS')");
    Sql("INSERT INTO TALVO_PDV.CEP (CEP, ID_CIDADE) VALUES ('01001000', 1), ('79800000', 2)");
    // The customer has no house number, which the text must show as S/N, and a street with outer
    // spaces, which must be trimmed.
    Sql("INSERT INTO TALVO_PDV.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ENDERECO, NUMERO, BAIRRO, CEP) VALUES "
        "(5, 'João da Conceição', ' Rua Direita ', NULL, 'Sé', '01001000')");
    Sql("INSERT INTO TALVO_PDV.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, CNPJ, ENDERECO, NUMERO, BAIRRO, CEP) VALUES "
        "(7, NULL, 'Estrada da Fazenda', 'km 12', 'Zona Rural', '79800000')");
    // The approximate tax value is 0, so the total of 4.56 is used instead. The items follow the
    // same rule: 3.3 wins over 9 in the first, while 0 gives way to 1.2 in the second.
    Sql("UPDATE TALVO_PDV.CUPOM SET CPF = '52998224725', CODIGO_CLIENTE = 5, VALOR_TROCO = 3, "
        "VALOR_APROXIMADO_TRIBUTOS = 0, VALOR_TOTAL_TRIBUTOS = 4.56");
    Sql("INSERT INTO TALVO_PDV.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, CODIGO_CEST) VALUES "
        "(1, '0201.30.00', '03.001.00'), (2, '99', NULL)");
    Sql("INSERT INTO TALVO_PDV.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
        "ID_CLASSIFICACAO_FISCAL) VALUES (1, '1001', 'Coração bovino', 'KG', 1), (2, '2002', 'Gás', 'UN', 2)");
    // The rows are inserted out of order to show that NUMERO_ITEM decides the sequence, and item 3
    // is cancelled and must not appear. In item 1 the discounts 1 and 0.5 add up to 1.50, and the
    // rate 1.65 becomes 0.0165. In item 2 origin 9 is written as 0.
    Sql("INSERT INTO TALVO_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, NUMERO_ITEM, SEQUENCIAL_INS, SEQUENCIAL_PRODUTO, "
        "CODIGO_NATUREZA_OPERACAO, QUANTIDADE, VALOR_UNITARIO, VALOR_DESCONTO, VALOR_DESCONTO_VENDA, ICMS_ORIGEM, "
        "SITUACAO_TRIBUTARIA, ICMS_ALIQUOTA, PIS_CST, PIS_BASE, PIS_ALIQUOTA, PIS_VALOR, COFINS_CST, COFINS_BASE, "
        "COFINS_ALIQUOTA, COFINS_VALOR, VALOR_APROXIMADO_TRIBUTOS, VALOR_TOTAL_TRIBUTOS, CANCELADO) VALUES "
        "(91, 800, 2, 20, 2, '5656', 3, 10, 0, 0, 9, '500', NULL, '03', NULL, NULL, 0.5, '03', NULL, NULL, 2.3, 0, 1.2, 0), "
        "(90, 800, 1, 10, 1, '5102', 1.5, 40, 1, 0.5, 0, '000', 18, '01', 60, 1.65, 0.99, '99', 60, 7.6, 4.56, 3.3, 9, 0), "
        "(92, 800, 3, 30, 1, '5102', 1, 1, 0, 0, 0, '000', 18, '01', 1, 1, 0.01, '01', 1, 1, 0.01, 0, 0, 1)");
    Sql("INSERT INTO TALVO_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_FORMA_PGTO_SEFAZ) VALUES "
        "(1, 'DINHEIRO', '01'), (3, 'CREDITO', '03'), (5, 'CREDIARIO', '05')");
    // The change of 3 is added to the cash payment, so 20 becomes 23.00 in the text.
    Sql("INSERT INTO TALVO_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, ORIGEM) "
        "VALUES (1, 800, 1, 20, 'M'), (2, 800, 5, 15, NULL), (3, 800, 3, 50, 'T'), (4, 800, 3, 9, 'T')");
    // Receipt 4 has a CNC operation beside its CRT and is left out of the payments. Receipt 3 has
    // just the CRT, so its 50.00 stays.
    Sql("INSERT INTO TALVO_PDV.TEF_OPERACAO (ID_TEF_OPERACAO, ID_CUPOM_RECEBIMENTO, TIPO_OPERACAO) VALUES "
        "(1, 3, 'CRT'), (2, 4, 'CRT'), (3, 4, 'CNC')");
  }
  // Builds the text without sending it, so the fake needs no reply. A new object and coupon record
  // for each call pick up rows changed in between, and a refused setting comes out as an
  // exception.
  std::vector<std::string> Texto() {
    TSAT sat(4, 800, nullptr, kCliente);
    TNFCe cfe;
    cfe.id_NFCe = 800;
    cfe.TipoEnvio = TeCFE;
    sat.GerarTX2Sat(cfe);
    return cfe.NFCe;
  }
};

TEST_F(SATTextoTests, TheWholeCFeText) {
  // Some tags are written even when empty, such as IM_C13, while others are dropped, such as
  // CEST_I05C for the product without one. The terminal number is padded to three digits, so 4
  // becomes 004.
  const std::vector<std::string> esperado = {
      "Formato=tx2", "IdIntegracao=800", "INCLUIR",
      "VERSAODADOSENT_A03=0.08", "CNPJ_B11=44555666000199", "SIGNAC_B12=SGR-SAT", "NUMEROCAIXA_B14=004",
      "CNPJ_C02=11222333000181", "IE_C12=110042490114", "IM_C13=", "CREGTRIBISSQN_C15=", "INDRATISSQN_C16=N",
      "CNPJ_E02=", "CPF_E03=52998224725", "XNOME_E04=Joao da Conceicao", "XLGR_G02=Rua Direita", "NRO_G03=S/N",
      "XBAIRRO_G05=Se", "XMUN_G06=Sao Paulo", "UF_G07=SP", "VCFELEI12741_W22=4.56",
      "INCLUIRITEM", "nItem_H02=1", "CPROD_I02=1001", "XPROD_I04=Coracao bovino", "NCM_I05=02013000",
      "CEST_I05C=0300100", "CFOP_I06=5102", "UCOM_I07=KG", "QCOM_I08=1.5000", "VUNCOM_I09=40.00", "INDREGRA_I11=A",
      "VDESC_I12=1.50", "VITEM12741_M02=3.30", "ORIG_N06=0", "CST_N07=00", "PICMS_N08=18.00", "CST_Q07=01",
      "VBC_Q08=60.00", "PPIS_Q09=0.0165", "CST_S07=99", "VBC_S08=60.00", "PCOFINS_S09=0.0760", "SALVARITEM",
      "INCLUIRITEM", "nItem_H02=2", "CPROD_I02=2002", "XPROD_I04=Gas", "NCM_I05=99", "CFOP_I06=5656", "UCOM_I07=UN",
      "QCOM_I08=3.0000", "VUNCOM_I09=10.00", "INDREGRA_I11=A", "VITEM12741_M02=1.20", "ORIG_N06=0", "CSOSN_N10=00",
      "CST_Q07=03", "QBCPROD_Q11=3", "VALIQPROD_Q12=0.50", "CST_S07=03", "QBCPROD_S11=3.00", "VALIQPROD_S12=2.30",
      "SALVARITEM",
      "INCLUIRPARTE=PAGAMENTO", "CMP_WA03=03", "VMP_WA04=50.00", "SALVARPARTE=PAGAMENTO",
      "INCLUIRPARTE=PAGAMENTO", "CMP_WA03=05", "VMP_WA04=15.00", "SALVARPARTE=PAGAMENTO",
      "INCLUIRPARTE=PAGAMENTO", "CMP_WA03=01", "VMP_WA04=23.00", "SALVARPARTE=PAGAMENTO",
      "Impressora=EPSON CX4", "SALVAR"};
  std::vector<std::string> texto = Texto();
  // Just the part before the equals sign is put in upper case, so values are still compared
  // exactly. The names excluded here are already spelled in the text as in the expected list.
  for (std::string& l : texto)  // the tag names as the database reports them
    if (l.rfind("nItem", 0) != 0 && l.find('=') != std::string::npos && l.rfind("Formato", 0) != 0 &&
        l.rfind("IdIntegracao", 0) != 0 && l.rfind("Impressora", 0) != 0 && l.rfind("INCLUIRPARTE", 0) != 0 &&
        l.rfind("SALVARPARTE", 0) != 0)
      for (size_t i = 0; i < l.find('='); ++i) l[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(l[i])));
  EXPECT_EQ(texto, esperado);
}

TEST_F(SATTextoTests, ZerosCpfHomologationAndTheRuralProperty) {
  auto tem = [](const std::vector<std::string>& l, const std::string& prefixo) {
    for (const std::string& s : l) {
      std::string k = s.substr(0, s.find('='));
      for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (k == prefixo) return s.substr(s.find('=') + 1);
    }
    return std::string("<none>");
  };
  // Eleven zeros: no consumer and no address.
  Sql("UPDATE TALVO_PDV.CUPOM SET CPF = '00000000000'");
  std::vector<std::string> l = Texto();
  EXPECT_EQ(tem(l, "CNPJ_E02"), "");
  EXPECT_EQ(tem(l, "CPF_E03"), "<none>");
  for (const char* g : {"XLGR_G02", "NRO_G03", "XBAIRRO_G05", "XMUN_G06", "UF_G07"}) EXPECT_EQ(tem(l, g), "<none>") << g;

  // Homologation: the fixed test numbers.
  Sql("UPDATE TALVO_PDV.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFCE = 2");
  l = Texto();
  EXPECT_EQ(tem(l, "CNPJ_B11"), "22222222222222");
  EXPECT_EQ(tem(l, "CNPJ_C02"), "11111111111111");
  EXPECT_EQ(tem(l, "IE_C12"), "111111111111");

  // A company consumer on a rural property: the property's address.
  Sql("UPDATE TALVO_PDV.CUPOM SET CPF = '22333444000105', ID_PROPRIEDADE_RURAL = 7");
  l = Texto();
  // Fourteen digits are written as a company number, and the CPF tag disappears. The value comes
  // from the coupon, since the property's own CNPJ is NULL.
  EXPECT_EQ(tem(l, "CNPJ_E02"), "22333444000105");
  EXPECT_EQ(tem(l, "CPF_E03"), "<none>");
  // Customer 5 is still linked to the coupon, so this shows that the property's address takes
  // precedence.
  EXPECT_EQ(tem(l, "XLGR_G02"), "Estrada da Fazenda");
  EXPECT_EQ(tem(l, "NRO_G03"), "km 12");
  EXPECT_EQ(tem(l, "XMUN_G06"), "Dourados");
  EXPECT_EQ(tem(l, "UF_G07"), "MS");
}

TEST_F(SATTextoTests, MissingSettingsAndConsumerAddressAreRefusedInOrder) {
  // Nothing is repaired between cases, yet each new message replaces the one before. The text
  // builder therefore checks in the reverse of this list: the software house first, then version,
  // model, signature, state, district and street. Changing that order breaks these expectations.
  const struct {
    const char* sql;
    const char* mensagem;
  } casos[] = {
      {"UPDATE TALVO_PDV.CLIENTE SET ENDERECO = NULL",
       "O endereço do cliente não foi informado. Por favor verifique se o endereço está informado no cadastro do "
       "cliente."},
      {"UPDATE TALVO_PDV.CLIENTE SET BAIRRO = ' '",
       "O bairro do cliente não foi informado. Por favor verifique se o bairro está informado no cadastro do cliente."},
      {"UPDATE TALVO_PDV.CLIENTE SET CEP = '99999999'",
       "A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está cadastrado."},
      {"UPDATE TALVO_PDV.PDV SET SAT_SIGN_AC = NULL", "A assinatura do SAT não está parametrizada."},
      {"UPDATE TALVO_PDV.PDV SET SAT_ID_MODELO_DOCUMENTO = NULL",
       "O modelo de documento utilizado para o SAT não está parametrizado."},
      {"UPDATE TALVO_PDV.PDV SET SAT_VERSAO = NULL", "A versão do SAT utilizado não está parametrizada."},
      {"UPDATE TALVO_PDV.PARAMETROS SET CNPJ_SOFTWARE_HOUSE = NULL", "O CNPJ da Software House não está parametrizado."},
  };
  for (const auto& c : casos) {
    Sql(c.sql);
    EXPECT_EQ(Mensagem([&] { Texto(); }), c.mensagem) << c.sql;
  }
  // Without a consumer the address is not asked for.
  Sql("UPDATE TALVO_PDV.PARAMETROS SET CNPJ_SOFTWARE_HOUSE = '1'");
  Sql("UPDATE TALVO_PDV.PDV SET SAT_VERSAO = '0.08', SAT_ID_MODELO_DOCUMENTO = 59, SAT_SIGN_AC = 'X'");
  Sql("UPDATE TALVO_PDV.CUPOM SET CPF = '00000000000'");
  // The customer's street, district and postal code are still broken at this point. With eleven
  // zeros as CPF they are not looked at.
  EXPECT_EQ(Mensagem([&] { Texto(); }), "<none>");
}

TEST_F(SATTextoTests, SendBuildsStoresAndSendsTheText) {
  sat_.responder("/ManagerAPIWeb/nfce/envia", std::string("777|") + kChave + "|06000|ok");
  sat_.responder("/ManagerAPIWeb/nfce/consultaoffline", std::string(kChave) + "|x|06000|y|20261210|103015|42|a|b|ok");
  TSAT sat(4, 800, nullptr, kCliente);
  TNFCe cfe;
  cfe.id_NFCe = 800;
  TRetornoManager r;
  sat.enviarCFESat(cfe, r);
  EXPECT_EQ(r.situacao, "A");
  // The call fills cfe.NFCe with the lines it built, and their joined form must equal the stored
  // column.
  EXPECT_EQ(Coluna("TXT2"), TextoTx2(cfe.NFCe));
  EXPECT_EQ(cfe.NFCe.front(), "Formato=tx2");

  Sql("UPDATE TALVO_PDV.PDV SET SAT_SIGN_AC = NULL");
  // The signature was removed after sat was created, so the setting is read again at each send.
  // Errors from building the text get the same prefix as errors from the service.
  EXPECT_EQ(Mensagem([&] { sat.enviarCFESat(cfe, r); }),
            "Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\rA assinatura do SAT não está "
            "parametrizada.");
}

}  // namespace
}  // namespace edoc::test
