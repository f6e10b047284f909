// Point-of-sale coupons through the document-manager service on both
// managers: the send and its replies, the resend and resolve rules, the
// cancellation with the cash closing, voiding, printing, the coupon log, the
// point-of-sale modes and the coupon sent as NF-e, and the same operations on
// a point-of-sale connection of its own.
#include <gtest/gtest.h>

#include <QColor>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "edoc/tests/FakeSatEndpoint.h"
#include "edoc/tests/eDocFrameTestSupport.h"
#include "platform/db/FormatFloat.h"
#include "platform/fiscal/AccessKey.h"
#include "platform/sys/Shell.h"
#include "platform/ui/Events.h"

namespace edoc::test {
namespace {

// Builds a coupon's access key from fixed parts plus the three that tests vary. The default number
// 321 and the code 12345678 equal NUMERO_CUPOM and SENHA_CHAVE_ACESSO in Cupom. Tests with several
// coupons pass the id as number, so the keys differ and the fake service can tell the notes apart.
// tpEmis matters too: a key built with "9" but sent in normal emission changes the text that is
// posted.
std::string ChaveCupom(const std::string& tpEmis, const std::string& numero = "321", const std::string& modelo = "65") {
  return fiscal::buildAccessKey({"50", "2612", "11222333000181", modelo, "1", numero, tpEmis, "12345678"});
}

// A company's point-of-sale set-up and coupons on one connection.
void DadosPDV(db::Connection& c, int porta) {
  // Bound to the connection passed in, so the same seed serves the shared session and the separate
  // point-of-sale database.
  auto sql = [&](const std::string& s, db::Params p = {}) { c.Execute(s, p); };
  sql("INSERT INTO TALVO_PDV.EMPRESA (CODIGO_EMPRESA, CNPJ, RAZAO_SOCIAL, NOME_FANTASIA, ENDERECO, BAIRRO, "
      "CODIGO_MUNICIPIO, MUNICIPIO, UF, CEP, INSCRICAO_ESTADUAL, REGIME_TRIBUTARIO) VALUES (1, '11.222.333/0001-81', "
      "'FRIGORIFICO EXEMPLO LTDA', 'ACOUGUE EXEMPLO', 'RUA DAS FLORES', 'CENTRO', 5002704, 'CAMPO GRANDE', 'MS', "
      "'79002-000', '28.345.678-9', 3)");
  // Host and port lead to the loopback fake, so the service must be running before this row is
  // written. The contingency reasons carry outer blanks, an empty entry and a trailing separator
  // on purpose: the combo test expects just two trimmed items from them.
  sql("INSERT INTO TALVO_PDV.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, EDOC_USUARIO, EDOC_SENHA, "
      "EDOC_DELIMITADOR, VERSAO_XML_NFCE, VERSAO_XML, EDOC_MOTIVOS_CONTINGENCIA) VALUES (1, '127.0.0.1', :p, 'LOJA', "
      "'pdv', 'segredo', '|', '4.00', '4.00', ' Queda da internet ;;Falha na SEFAZ;  ')",
      {{"p", std::to_string(porta)}});
  // Terminal 4 is the one the fixture configures on the screens and the one the coupons belong to.
  // With print form 'L' the first printing goes through the shell recorder; tests that need
  // another form update this row.
  sql("INSERT INTO TALVO_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, DESCRICAO, FORMA_IMPRESSAO, NFCE_IMPRESSORA) "
      "VALUES (4, 1, 'CAIXA 4', 'L', 'EPSON CAIXA4')");
  sql("INSERT INTO TALVO_PDV.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) VALUES (1, '65', 'NFC-e')");
  sql("INSERT INTO TALVO_PDV.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, UTILIZA_INTERMEDIADOR) "
      "VALUES (3, 'BALCAO', 0)");
  // No seeded coupon is paid with kind 5. Its presence is what the cancellation checks lean on:
  // with an active credit kind, a cancelled coupon's payments are marked to be sent again.
  sql("INSERT INTO TALVO_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_FORMA_PGTO_SEFAZ) VALUES "
      "(1, 'DINHEIRO', '01'), (5, 'CREDIARIO', '05')");
}

// Inserts a coupon with one item and one payment. The id serves as key in all three tables, so it
// can be used once per connection; tests take a new number for each further coupon. Situation and
// access key are stored as given, without checking one against the other.
void Cupom(db::Connection& c, int id, const std::string& situacao, const std::string& chave) {
  auto sql = [&](const std::string& s, db::Params p = {}) { c.Execute(s, p); };
  sql("INSERT INTO TALVO_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, "
      "CHAVE_ACESSO, SENHA_CHAVE_ACESSO, CODIGO_MODELO_DOCUMENTO, ID_MODELO_DOCUMENTO_EFD, SERIE, NUMERO_CUPOM, "
      "SERIE_NFE, NUMERO_DOCUMENTO, DATA_EMISSAO, CRIACAO_DATA, TIPO_EMISSAO_NFCE, IDENTIFICACAO_AMBIENTE_NFCE) "
      "VALUES (:id, 1, 4, 3, :s, :ch, 12345678, '65', 1, '1', 321, '2', 88, SYSDATE, SYSDATE - 1, 1, 2)",
      {{"id", id}, {"s", situacao}, {"ch", chave}});
  // The amounts agree with each other and with the payment: 1 x 50 gives a total of 50, and 17% of
  // the base 50 gives the tax of 8.5.
  sql("INSERT INTO TALVO_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO, NCM, CFOP, "
      "CODIGO_NATUREZA_OPERACAO, UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, VALOR_DESCONTO, ICMS_ORIGEM, "
      "ICMS_CST, ICMS_BASE, ICMS_ALIQUOTA, ICMS_VALOR, PIS_CST, COFINS_CST, CANCELADO) VALUES "
      "(:id, :id, 1, '1001', 'PICANHA BOVINA KG', '02013000', '5102', '5102', 'KG', 1, 50, 50, 0, 0, '00', 50, 17, "
      "8.5, '04', '04', 0)",
      {{"id", id}});
  // RECEBIMENTO_ENVIADO starts at 1, so a later 0 shows that a cancellation reset it.
  sql("INSERT INTO TALVO_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, ORIGEM, "
      "RECEBIMENTO_ENVIADO) VALUES (:id, :id, 1, 50, 'M', 1)",
      {{"id", id}});
}

// Fixture for the coupon tests: a fake manager service, the point-of-sale seed with coupon 700 in
// typing ('D'), and a recorder in place of the shell. Tests drive a screen from Telas or Tela,
// then check four places: the coupon's columns, the requests the service received, the tape's
// lines and colours, and the recorded shell calls.
class PontoVenda : public ManagerScreenTest {
protected:
  void SetUp() override {
    ManagerScreenTest::SetUp();
    // Created before the seed, because DadosPDV stores its port in the parameters.
    servico = std::make_unique<FakeManagerService>();
    DadosPDV(*session, servico->port());
    Cupom(*session, 700, "D", ChaveCupom("1"));
    // Print and open commands land in shell->calls, where tests can count them and look at their
    // targets.
    shell = std::make_shared<sys::ShellRecorder>();
    escopo = std::make_unique<sys::ShellScope>(shell);
  }
  void TearDown() override {
    // Ended by hand, since the member would otherwise live on past the base's TearDown, until the
    // fixture is destroyed.
    escopo.reset();
    ManagerScreenTest::TearDown();
  }

  // Both managers, configured as the point-of-sale program does.
  std::vector<TF_eDoc_Frame*> Telas(TOrigemEnvio_Log origem = TOrigemEnvio_Log::oePDV) {
    // Native manager first, then the service one. Tests that loop over both must give each pass a
    // fresh coupon or put the old one back, because the first pass leaves it sent.
    std::vector<TF_eDoc_Frame*> telas{Nativo(), Servico()};
    for (TF_eDoc_Frame* t : telas) t->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 4, origem);
    return telas;
  }
  // The service manager alone, for rules that need no comparison. Calling it again sets the
  // parameters anew, which the log test uses to change the origin between cases.
  TF_eDoc_Frame* Tela(TOrigemEnvio_Log origem = TOrigemEnvio_Log::oePDV) {
    TF_eDoc_Frame* t = Servico();
    t->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 4, origem);
    return t;
  }
  // The first argument is pasted into the SELECT, so it may be an expression such as SITUACAO ||
  // '/' || CHAVE_ACESSO; only the id is bound. NULL comes back as "<null>", which keeps a missing
  // value visible in comparisons.
  std::string Coluna(const std::string& coluna, int id = 700) {
    const db::Value v =
        session->QueryValue("SELECT " + coluna + " FROM TALVO_PDV.CUPOM WHERE ID_CUPOM = :id", {{"id", id}});
    return v.IsNull() ? "<null>" : v.AsString();
  }
  // Compares whole lines, indentation included: "   Nota descartada" with three blanks would not
  // match the same words with six.
  static bool TemLinha(ui::RichLog& fita, const std::string& linha) {
    for (const std::string& l : fita.Lines())
      if (l == linha) return true;
    return false;
  }
  // Index of the first equal line, or -1. Callers assert that it is not negative before passing it
  // to LineColor.
  static int Linha(ui::RichLog& fita, const std::string& linha) {
    const std::vector<std::string> l = fita.Lines();
    for (size_t i = 0; i < l.size(); ++i)
      if (l[i] == linha) return static_cast<int>(i);
    return -1;
  }

  // Declared before escopo: members are destroyed in reverse order, so the scope goes first and
  // the recorder is still held while it ends.
  std::shared_ptr<sys::ShellRecorder> shell;
  std::unique_ptr<sys::ShellScope> escopo;
  // Emission code 1 matches the "1" in the usual keys. Its reason is empty, which normal emission
  // accepts; code 9 with a blank reason is refused.
  const TFormaEmissao normal{1, "Normal", ""};
};

TEST_F(PontoVenda, AnAuthorisedSendKeepsTextXmlReplyAndLogOnBothManagers) {
  // Each manager sends its own coupon, 700 and then 701, because an authorised one can't be sent a
  // second time.
  int id = 700;
  for (TF_eDoc_Frame* t : Telas()) {
    SCOPED_TRACE(t->ClassName());
    const std::string chave = id == 700 ? ChaveCupom("1") : ChaveCupom("1", std::to_string(id));
    // Coupon 700 comes from SetUp; only the second pass has to insert one.
    if (id > 700) Cupom(*session, id, "D", chave);
    ui::RichLog fita(nullptr, "mmFita");
    EXPECT_TRUE(t->EnviarNFCe(id, &fita, normal, teNFCE));
    EXPECT_EQ(Coluna("SITUACAO", id), "A");
    EXPECT_EQ(Coluna("CHAVE_ACESSO", id), chave);
    EXPECT_NE(Coluna("NUMERO_PROTOCOLO", id), "<null>");
    EXPECT_NE(Coluna("DATA_AUTORIZACAO", id), "<null>");
    // The text is kept in the row from its header on. The "ignorarmodo" line must be absent here
    // because key and emission are both of type 1; the offline-key test shows the case where it
    // appears.
    const std::string txt2 = Coluna("TXT2", id);
    EXPECT_EQ(txt2.rfind("Formato=tx2\r\nNumLote=", 0), 0u) << txt2.substr(0, 40);
    EXPECT_NE(txt2.find("\r\nINCLUIR\r\n"), std::string::npos);
    EXPECT_EQ(txt2.find("ignorarmodo"), std::string::npos);
    EXPECT_EQ(Coluna("XML_SEFAZ", id).rfind("<nfeProc", 0), 0u) << "the character-data wrapper removed";
    EXPECT_NE(Coluna("RETORNO_SEFAZ", id).find("|AUTORIZADA|"), std::string::npos);
    const ManagerRequest envio = servico->last("/ManagerAPIWeb/nfce/envia");
    // What was posted and what was stored must be the same text, so that the row shows exactly
    // what the service received.
    EXPECT_EQ(envio.fields.at("arquivo"), txt2);
    // The login travels in a cookie filled from the seeded parameters. The CNPJ goes as bare
    // digits, although TALVO_PDV.EMPRESA holds it with punctuation.
    EXPECT_EQ(envio.cookie, "ManagerAPIWeb=cnpj=11222333000181&grupo=LOJA&usuario=pdv&senha=segredo;");
    // The tape: opening lines, the green outcome, the closing lines.
    const int inicio = Linha(fita, "   Início do Envio da NFCe a SEFAZ");
    const int ok = Linha(fita, "      Autorizado o uso da NFCe");
    ASSERT_GE(inicio, 0);
    ASSERT_GT(ok, inicio);
    EXPECT_EQ(fita.LineColor(ok), QColor(0, 0x80, 0));
    EXPECT_EQ(fita.Lines().back(), "   " + std::string(40, '-'));
    EXPECT_TRUE(TemLinha(fita, "   Término do Envio da NFCe a SEFAZ"));
    // The point of sale's log is the tape up to the line before the last.
    EXPECT_NE(Coluna("LOG_OPERACAO_VENDA", id).find("Término do Envio da NFCe a SEFAZ"), std::string::npos);
    // The first printing of a workstation print form: the PDF downloaded and printed.
    ASSERT_FALSE(shell->calls.empty());
    // Only the last call is checked, since the recorder keeps collecting over both passes; the key
    // in the file name ties it to this pass's coupon.
    EXPECT_EQ(shell->calls.back().action, "print");
    EXPECT_NE(shell->calls.back().target.find(chave + ".pdf"), std::string::npos);
    ++id;
  }
}

TEST_F(PontoVenda, TheServicesReplyDecidesTheCouponsSituation) {
  // The boolean says whether the coupon is settled, not whether it was authorised: a denied one
  // returns true with situation 'G'. Rejected and pending both return false and go back to 'D',
  // but only the rejected one is discarded at the service.
  const struct {
    const char* resposta;
    bool resultado;
    const char* situacao;
    const char* descricao;
  } casos[] = {
      {"foraprazo", true, "A", "Autorizado o uso da NFCe, Autorização Fora Do Prazo"},
      {"denegada", true, "G", "Uso Denegado: Irregularidade fiscal do destinatário"},
      {"rejeitada", false, "D", "Rejeição: Falha no Schema XML da NFe"},
      {"pendente", false, "D", "Lote recebido com sucesso"},
  };
  TF_eDoc_Frame* t = Tela();
  int id = 710;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.resposta);
    Cupom(*session, id, "D", ChaveCupom("1", std::to_string(id)));
    // The reply is scripted per case and must be set before the send that consumes it.
    servico->setRoteiroNFCe({c.resposta});
    ui::RichLog fita(nullptr, "mmFita");
    EXPECT_EQ(t->EnviarNFCe(id, &fita, normal, teNFCE), c.resultado);
    EXPECT_EQ(Coluna("SITUACAO", id), c.situacao);
    // A later query repeats the service's description. For the rejected coupon it is empty,
    // because the discard left nothing at the service to be found.
    EXPECT_EQ(t->ConsultarNFCe(id, ChaveCupom("1", std::to_string(id)), nullptr, teNFCE).descricaoRetorno,
              std::string(c.resposta) == "rejeitada" ? "" : c.descricao);
    ++id;
  }
  // A rejected coupon was discarded at the service, so it may be sent again.
  EXPECT_EQ(servico->count("/ManagerAPIWeb/nfce/descarta"), 1);
}

TEST_F(PontoVenda, SendRefusalsAndTheOfflineKeyLine) {
  TF_eDoc_Frame* t = Tela();
  // There is no WHERE, but 700 is the only coupon at this point; 701 is inserted further down.
  Sql("UPDATE TALVO_PDV.CUPOM SET SITUACAO = 'P'");
  // A dialog has to be announced before the call that shows it, with its exact text, icon and
  // buttons.
  messages->ExpectDlg("Atenção! Somente é permitido enviar NFCe em Digitação!\rUtilize o botão resolver caso tenha "
                      "NFCe em Processamento.",
                      ui::mtWarning, ui::mbOK);
  EXPECT_FALSE(t->EnviarNFCe(700, nullptr, normal, teNFCE));
  Sql("UPDATE TALVO_PDV.CUPOM SET SITUACAO = 'D'");
  messages->ExpectDlg("Atenção! Informe o motivo da Contingência para prosseguir! ", ui::mtWarning, ui::mbOK);
  // A reason of one blank counts as missing, so the offline emission is refused.
  EXPECT_FALSE(t->EnviarNFCe(700, nullptr, TFormaEmissao{9, "OFFLINE", " "}, teNFCE));
  // Both refusals come before any contact with the service.
  EXPECT_EQ(servico->count("/ManagerAPIWeb/nfce/envia"), 0);
  // The same check for a resolve asks for a coupon in processing.
  messages->ExpectDlg("Atenção! Somente é permitido resolver NFCe em Processamento!\rUtilize o botão enviar caso "
                      "tenha NFCe em Digitação.",
                      ui::mtWarning, ui::mbOK);
  // The situation is passed in and not read from a row: with "R" for resolve, 'D' is refused and
  // 'P' accepted, the reverse of what a send asks for.
  EXPECT_FALSE(t->ValidaSituacaoCupom("D", "R", normal));
  EXPECT_TRUE(t->ValidaSituacaoCupom("P", "R", normal));

  // A key of offline contingency sent in normal emission tells the service to ignore its mode.
  Sql("UPDATE TALVO_PDV.CUPOM SET CHAVE_ACESSO = :c", {{"c", ChaveCupom("9")}});
  // The key says 9 and the emission says 1. The send still goes through, with the extra line in
  // the posted text.
  EXPECT_TRUE(t->EnviarNFCe(700, nullptr, normal, teNFCE));
  EXPECT_NE(servico->last("/ManagerAPIWeb/nfce/envia").fields.at("arquivo").find("\r\nignorarmodo=true"),
            std::string::npos);
  // Automatic numbering at the service refuses the send in red; nothing is posted.
  Cupom(*session, 701, "D", ChaveCupom("1", "701"));
  servico->setNumeroAutomatico("nfce", true);
  ui::RichLog fita(nullptr, "mmFita");
  EXPECT_FALSE(t->EnviarNFCe(701, &fita, normal, teNFCE));
  // The message's carriage returns break the tape's line.
  const int l = Linha(fita, "      Atenção! Operação não permitida!");
  ASSERT_GE(l, 0);
  EXPECT_EQ(fita.LineColor(l), QColor(255, 0, 0));
  // The one post counted is the offline-key send above; coupon 701 adds none and stays in typing.
  EXPECT_EQ(servico->count("/ManagerAPIWeb/nfce/envia"), 1);
  EXPECT_EQ(Coluna("SITUACAO", 701), "D");
}

TEST_F(PontoVenda, APaymentCodeBeforeItsTechnicalNoteStopsWithTheRedLineAndPostsNothing) {
  Sql("INSERT INTO TALVO_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_FORMA_PGTO_SEFAZ) VALUES "
      "(17, 'PIX', '17')");
  // The only payment of coupon 700 now uses code 17, one of the codes that depend on the technical
  // note.
  Sql("UPDATE TALVO_PDV.CUPOM_RECEBIMENTO SET ID_FORMA_PAGAMENTO = 17");
  // The date lies far in the future, so the note is not yet in force when the coupon is sent.
  Sql("INSERT INTO TALVO_PDV.NOTA_TECNICA_VIGENCIA (ID_NOTA_TECNICA_VIGENCIA, CODIGO_NOTA_TECNICA, VERSAO, "
      "MODELO_DOCUMENTO, AMBIENTE, DATA_VIGENCIA) VALUES (1, '2020.006', 1, '65', 'P', "
      "TO_DATE('01/03/2099', 'DD/MM/YYYY'))");
  ui::RichLog fita(nullptr, "mmFita");
  EXPECT_FALSE(Tela()->EnviarNFCe(700, &fita, normal, teNFCE));
  // Stays false both when the line is missing and when it has another colour, so the one check
  // below covers both. Only the start of the line is compared, as the rest of the message is not
  // asserted.
  bool vermelha = false;
  const std::vector<std::string> linhas = fita.Lines();
  for (size_t i = 0; i < linhas.size(); ++i)
    if (linhas[i].rfind("   Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19)", 0) == 0)
      vermelha = fita.LineColor(static_cast<int>(i)) == QColor(255, 0, 0);
  EXPECT_TRUE(vermelha);
  EXPECT_EQ(servico->count("/ManagerAPIWeb/nfce/envia"), 0);
  // A refused send still closes its block on the tape; someone reading it must see that the
  // operation ended.
  EXPECT_TRUE(TemLinha(fita, "   Término do Envio da NFCe a SEFAZ"));
}

TEST_F(PontoVenda, AStandByErrorIsKeptOnTheScreen) {
  TF_eDoc_Frame* t = Tela();
  // The service answers with an error class and a message. Both show up on the tape, class name
  // first.
  servico->setErro("/ManagerAPIWeb/nfce/envia", "EspdManNFCeStandByException", "NFC-e em stand-by");
  ui::RichLog fita(nullptr, "mmFita");
  EXPECT_TRUE(t->EnviarNFCe(700, &fita, normal, teNFCE) == false);
  // The send returns a plain false, so this flag on the screen is how a caller can tell stand-by
  // from other failures.
  EXPECT_TRUE(t->exceptionStandBy);
  EXPECT_TRUE(TemLinha(fita, "      EspdManNFCeStandByException NFC-e em stand-by"));
  EXPECT_TRUE(TemLinha(fita, "   Término do Envio da NFCe a SEFAZ"));
}

TEST_F(PontoVenda, FsdaRegisteredWith999IsGreenAndPrinted) {
  TF_eDoc_Frame* t = Tela();
  servico->setRoteiroNFCe({"registrada"});
  ui::RichLog fita(nullptr, "mmFita");
  // Code 5 comes with a reason, as contingency requires. The result is true and the coupon is
  // printed although the tax authority hasn't authorised it yet.
  EXPECT_TRUE(t->EnviarNFCe(700, &fita, TFormaEmissao{5, "FS-DA", "Queda da internet"}, teNFCE));
  const int l = Linha(fita, "      NFCe emitida em Contingência FS-DA");
  ASSERT_GE(l, 0);
  EXPECT_EQ(fita.LineColor(l), QColor(0, 0x80, 0));
  // The emission type moves from the seeded 1 to 5 while the situation stays 'D': registered in
  // contingency is not the same as authorised.
  EXPECT_EQ(Coluna("TIPO_EMISSAO_NFCE"), "5");
  EXPECT_EQ(Coluna("SITUACAO"), "D");
  ASSERT_EQ(shell->calls.size(), 1u);
  EXPECT_EQ(shell->calls[0].action, "print");
}

TEST_F(PontoVenda, TheIssueDateMovesToTodayOnlyWithinTheMonth) {
  TF_eDoc_Frame* t = Tela();
  Cupom(*session, 701, "D", ChaveCupom("1", "701"));
  // Both dates start at midnight, one a month back and one today. On 15 May, coupon 700 would hold
  // 15 April and keep it, while 701 would go from 15 May 00:00:00 to the current time.
  Sql("UPDATE TALVO_PDV.CUPOM SET DATA_EMISSAO = ADD_MONTHS(TRUNC(SYSDATE), -1) WHERE ID_CUPOM = 700");
  Sql("UPDATE TALVO_PDV.CUPOM SET DATA_EMISSAO = TRUNC(SYSDATE) WHERE ID_CUPOM = 701");
  // Works because Coluna takes any SQL expression. The value is read before the update so that 700
  // can be compared to the second.
  const std::string antes = Coluna("TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY HH24:MI:SS')");
  t->AtualizaDataEmissaoCupom(700);
  t->AtualizaDataEmissaoCupom(701);
  EXPECT_EQ(Coluna("TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY HH24:MI:SS')"), antes);
  EXPECT_NE(Coluna("TO_CHAR(DATA_EMISSAO, 'HH24:MI:SS')", 701), "00:00:00") << "today's date and time";
}

TEST_F(PontoVenda, ResendReconcilesWithWhatTheServiceKnows) {
  TF_eDoc_Frame* t = Tela();
  // No key: nothing is asked.
  Cupom(*session, 701, "P", "");
  // Without a key there is nothing to ask about, so the call returns false before any request.
  // This check comes first because the request list must still be empty.
  EXPECT_FALSE(t->ReenviarNFCe(701, nullptr, normal, "CAIXA", teNFCE, 0));
  EXPECT_TRUE(servico->requests().empty());

  // Authorised at the service and not here: brought up to date.
  Cupom(*session, 702, "P", ChaveCupom("1", "702"));
  // Puts a note at the service without a send, which imitates a coupon whose reply never reached
  // the point of sale.
  servico->adicionaNotaNFCe(ChaveCupom("1", "702"), "autorizada");
  ui::RichLog fita(nullptr, "mmFita");
  EXPECT_TRUE(t->ReenviarNFCe(702, &fita, normal, "CAIXA", teNFCE, 0));
  EXPECT_EQ(Coluna("SITUACAO", 702), "A");
  EXPECT_TRUE(TemLinha(fita, "   Atualização realizada!"));

  // Cancelled on both sides: false and nothing written.
  Cupom(*session, 703, "C", ChaveCupom("1", "703"));
  servico->adicionaNotaNFCe(ChaveCupom("1", "703"), "cancelada");
  // False here doesn't mean an error: a cancelled coupon is not transmitted, whether or not the
  // row had to be changed.
  EXPECT_FALSE(t->ReenviarNFCe(703, nullptr, normal, "CAIXA", teNFCE, 0));
  // The call passes "CAIXA" as user, so a NULL here shows that the row was not written.
  EXPECT_EQ(Coluna("CANCELAMENTO_USER", 703), "<null>");
  // Cancelled at the service only: cancelled here with the service's date.
  Cupom(*session, 704, "A", ChaveCupom("1", "704"));
  servico->adicionaNotaNFCe(ChaveCupom("1", "704"), "cancelada");
  EXPECT_FALSE(t->ReenviarNFCe(704, nullptr, normal, "CAIXA", teNFCE, 0));
  // Four columns joined without separators: 'C', the fixed reason "Cancelamento da NFCe", the user
  // "CAIXA" and the offline flag 'P'.
  EXPECT_EQ(Coluna("SITUACAO || CANCELAMENTO_MOTIVO || CANCELAMENTO_USER || SITUACAO_WS_OFFLINE", 704),
            "CCancelamento da NFCeCAIXAP");
  EXPECT_EQ(session->QueryValue("SELECT RECEBIMENTO_ENVIADO FROM TALVO_PDV.CUPOM_RECEBIMENTO WHERE ID_CUPOM = 704")
                .AsString(),
            "0")
      << "an active credit payment kind sends the payments again";

  // Unknown to the service: an ignored coupon in "I" is not transmitted; one in "P" goes again.
  Cupom(*session, 705, "I", ChaveCupom("1", "705"));
  // Coupons 705 and 706 both get this flag, so their different ends come from the situation alone:
  // 'I' becomes 'B' without a transmission, 'P' is sent and becomes 'A'.
  Sql("UPDATE TALVO_PDV.CUPOM SET SITUACAO_CUPOM_IGNORADO = 'N' WHERE ID_CUPOM = 705");
  ui::RichLog fita2(nullptr, "mmFita");
  EXPECT_FALSE(t->ReenviarNFCe(705, &fita2, normal, "CAIXA", teNFCE, 0));
  EXPECT_EQ(Coluna("SITUACAO", 705), "B");
  EXPECT_TRUE(TemLinha(fita2, "   Documento Não encontrado. Cupom foi ANULADA"));
  Cupom(*session, 706, "P", ChaveCupom("1", "706"));
  Sql("UPDATE TALVO_PDV.CUPOM SET SITUACAO_CUPOM_IGNORADO = 'N' WHERE ID_CUPOM = 706");
  EXPECT_TRUE(t->ReenviarNFCe(706, nullptr, normal, "CAIXA", teNFCE, 0));
  EXPECT_EQ(Coluna("SITUACAO", 706), "A");
}

TEST_F(PontoVenda, ResolveAuthorisesAPendingCouponAndRefusesOthers) {
  TF_eDoc_Frame* t = Tela();
  // A pending reply makes the send return false, yet the note remains at the service. That is the
  // state a resolve is for.
  servico->setRoteiroNFCe({"pendente"});
  EXPECT_FALSE(t->EnviarNFCe(700, nullptr, normal, teNFCE));
  // The pending coupon went back to typing; the service still holds it.
  ui::RichLog fita(nullptr, "mmFita");
  EXPECT_EQ(t->ResolverNFCe(700, ChaveCupom("1"), &fita, teNFCE), "Nota resolvida");
  EXPECT_EQ(Coluna("SITUACAO"), "A");
  EXPECT_TRUE(TemLinha(fita, "   Autorizado o uso da NFCe"));
  // The first call left the coupon in 'A', so the same call now finds nothing to resolve: the
  // result is empty and the reason goes to the tape, with no dialog and no exception.
  EXPECT_EQ(t->ResolverNFCe(700, ChaveCupom("1"), &fita, teNFCE), "");
  EXPECT_TRUE(TemLinha(fita, "   Somente os Cupons com a situação em: Processamento, Registrado, Enviado ou Recebido "
                             "podem ser resolvidos!"));
}

TEST_F(PontoVenda, CancellationAfterTheCashClosingKeepsTheCouponAuthorised) {
  TF_eDoc_Frame* t = Tela();
  ASSERT_TRUE(t->EnviarNFCe(700, nullptr, normal, teNFCE));
  // The closing belongs to terminal 4, the coupon's own, and is dated now, after the coupon was
  // created.
  Sql("INSERT INTO TALVO_PDV.FECHAMENTO (ID_FECHAMENTO, SEQUENCIAL_PDV, DATA_FECHAMENTO) VALUES (1, 4, SYSDATE)");
  messages->ExpectDlg("Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já realizado.",
                      ui::mtError, ui::mbOK);
  ui::RichLog fita(nullptr, "mmFita");
  // The dialog comes first, then the abort. Callers have to expect the exception, because this
  // failure is not reported through a return value.
  EXPECT_THROW(t->CancelarNFCe(700, ChaveCupom("1"), "Cliente desistiu", &fita, "CAIXA", teNFCE), ui::EAbort);
  EXPECT_EQ(Coluna("SITUACAO"), "A");
  // The closing is checked before the service is asked. In the other order the coupon could be
  // cancelled there while the local rollback kept it authorised here.
  EXPECT_EQ(servico->count("/ManagerAPIWeb/nfce/cancela"), 0);
  EXPECT_TRUE(TemLinha(fita, "      Fechamento de caixa já realizado."));

  // Without the closing it is cancelled with the service's protocol; credit payments go out again.
  Sql("DELETE FROM TALVO_PDV.FECHAMENTO");
  // The "&" in the reason also separates the fields of the posted form; the reason must still
  // reach the row whole.
  t->CancelarNFCe(700, ChaveCupom("1"), "Cliente desistiu & voltou", &fita, "CAIXA", teNFCE);
  EXPECT_EQ(Coluna("SITUACAO || '/' || CANCELAMENTO_MOTIVO || '/' || CANCELAMENTO_USER"),
            "C/Cliente desistiu & voltou/CAIXA");
  EXPECT_NE(Coluna("CANCELAMENTO_PROTOCOLO"), "<null>");
  EXPECT_EQ(session->QueryValue("SELECT RECEBIMENTO_ENVIADO FROM TALVO_PDV.CUPOM_RECEBIMENTO WHERE ID_CUPOM = 700")
                .AsString(),
            "0");
  EXPECT_TRUE(TemLinha(fita, "      Evento Registrado e Vinculado a NFCe!"));
  const ManagerRequest r = servico->last("/ManagerAPIWeb/nfce/cancela");
  EXPECT_NE(r.body.find("&CNPJ=11222333000181&Grupo=LOJA"), std::string::npos);
  // A coupon not authorised is refused.
  messages->ExpectDlg("Atenção! Somente é permitido cancelar uma nota fiscal de consumidor eletrônica na situação "
                      "\"Autorizada\"!",
                      ui::mtWarning, ui::mbOK);
  // The coupon is now in 'C'. Unlike the closing case, this refusal only warns and returns, so no
  // exception is expected.
  t->CancelarNFCe(700, ChaveCupom("1"), "de novo", nullptr, "CAIXA", teNFCE);
}

TEST_F(PontoVenda, VoidingAnswered102IsReportedAsDoneAndARejectionRaised) {
  TF_eDoc_Frame* t = Tela();
  // The fifth argument decides what a rejection does: with true it is raised as an exception, with
  // false the call returns normally. An accepted voiding returns the code and text in either mode;
  // here it is asked for with true.
  const TRetornoManager r = t->InutilizarNFCe("1", "10", "12", "Salto de numeração", true, teNFCE);
  EXPECT_EQ(r.codigoRetorno, "102");
  EXPECT_EQ(r.descricaoRetorno.rfind("Inutilizacao de numero homologado", 0), 0u);
  const ManagerRequest p = servico->last("/ManagerAPIWeb/nfce/inutiliza");
  // Series, first and last number and CNPJ are joined into one string, so a swap between them
  // shows up in a single comparison.
  EXPECT_EQ(p.fields.at("Serie") + "-" + p.fields.at("NFIni") + "-" + p.fields.at("NFFin") + "-" + p.fields.at("CNPJ"),
            "1-10-12-11222333000181");
  EXPECT_EQ(p.fields.at("Ano").size(), 2u);
  // Replaces the standard answer from here on. The reply is split at the bars, and its third field
  // becomes the exception's text.
  servico->on("POST", "/ManagerAPIWeb/nfce/inutiliza",
              [](const ManagerRequest&) { return std::string("0|241|Rejeicao: Um numero da faixa ja foi utilizado"); });
  EXPECT_NO_THROW(t->InutilizarNFCe("1", "10", "12", "x", false, teNFCE));
  try {
    t->InutilizarNFCe("1", "10", "12", "x", true, teNFCE);
    // Reached only if nothing was thrown; without it a silently accepted rejection would pass the
    // test.
    ADD_FAILURE() << "a rejection is raised";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Rejeicao: Um numero da faixa ja foi utilizado");
  }
}

TEST_F(PontoVenda, PrintEmailXmlDiscardAndReasons) {
  TF_eDoc_Frame* t = Tela();
  ASSERT_TRUE(t->EnviarNFCe(700, nullptr, normal, teNFCE));
  const std::string chave = ChaveCupom("1");
  // Each print form has its own request for a second copy: 'E' names the terminal's printer, 'P'
  // goes to another path with the login in its parameters, and 'L' asks for a link with url=1. The
  // printer name is encoded with "+" for the blank, the free text with "%20".
  const struct {
    const char* forma;
    const char* caminho;
    const char* contem;
  } casos[] = {
      {"E", "/ManagerAPIWeb/nfce/imprime", "Impressora=EPSON+CAIXA4&quantidade=1&TextoLivre=SEGUNDA%20VIA"},
      {"P", "/ManagerAPIWeb/printmanager", "Visao=TspdNFCe&sincronizadopm=0&cnpj=11222333000181&grupo=LOJA"},
      {"L", "/ManagerAPIWeb/nfce/imprime", "&url=1&TextoLivre=SEGUNDA%20VIA"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.forma);
    Sql("UPDATE TALVO_PDV.PDV SET FORMA_IMPRESSAO = :f", {{"f", c.forma}});
    // Emptied on each turn, so the request read below belongs to this form and not to the send or
    // an earlier case.
    servico->clearRequests();
    t->ImprimirNFCe(chave, nullptr);
    const ManagerRequest r = servico->last(c.caminho);
    // Forms differ in method, so the parameters are looked for in the body of a POST and otherwise
    // in the query string.
    EXPECT_NE((r.method == "POST" ? r.body : r.query).find(c.contem), std::string::npos) << r.query << r.body;
  }
  // The first printing with the service's printer prints nothing here.
  servico->clearRequests();
  Sql("UPDATE TALVO_PDV.PDV SET FORMA_IMPRESSAO = 'E'");
  EXPECT_EQ(t->ImprimirNFe_NFCeManagerEdoc("700", chave, teNFCE, "I"), "");
  EXPECT_TRUE(servico->requests().empty());

  ui::RichLog fita(nullptr, "mmFita");
  t->EnviarEmailNFCe(700, "ana@exemplo.com", chave, &fita, teNFCE);
  EXPECT_EQ(servico->last("/ManagerAPIWeb/nfce/email").fields.at("EmailDestinatario"), "ana@exemplo.com");
  EXPECT_TRUE(TemLinha(fita, "      E-mail enviado para: ana@exemplo.com"));

  messages->ExpectDlg("Deseja visualizar o arquivo XML referente ao cupom nº 700?", ui::mtConfirmation, ui::mbYesNo,
                      ui::mrYes);
  // The first send has already printed through the shell; cleared so that the single call counted
  // below is the opening of the XML.
  shell->calls.clear();
  t->RecuperarXMLNFCe(chave, &fita, 700, teNFCE);
  ASSERT_EQ(shell->calls.size(), 1u);
  EXPECT_NE(shell->calls[0].target.find(chave + ".xml"), std::string::npos);

  t->DescartarNFCe(700, chave, &fita, teNFCE);
  EXPECT_TRUE(TemLinha(fita, "   Nota descartada"));
  try {
    // Discarding the same key again fails, and the service's error is raised behind a fixed
    // prefix. A caller can't treat the discard as repeatable.
    t->DescartarNFCe(700, chave, &fita, teNFCE);
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Problemas ao descartar no Manager e-Doc! ", 0), 0u);
  }

  ui::ComboBox combo(nullptr, "Combo");
  t->CarregarMotivosContingenciaNFCe(&combo);
  // The seed splits at ";" into four pieces: " Queda da internet ", an empty one, "Falha na SEFAZ"
  // and blanks. Trimming and dropping the empty ones leaves two.
  EXPECT_EQ(combo.Items(), (std::vector<std::string>{"Queda da internet", "Falha na SEFAZ"}));
  // Nothing is preselected, so the user has to choose a reason.
  EXPECT_EQ(combo.ItemIndex(), -1);
}

TEST_F(PontoVenda, TheCouponLogGoesToTheTapeAndByOriginToTheColumns) {
  // The point of sale's origin stores the tape without its last line, hence only "primeira". The
  // sending thread, without a tape, stores the text itself in the other column. The manager's
  // origin writes to the tape alone, unless the text is "Gravar": that acts as a command, which
  // appends the tape to the log already stored, after a CR LF.
  const struct {
    TOrigemEnvio_Log origem;
    bool fita;
    const char* texto;
    const char* venda;
    const char* envio;
  } casos[] = {
      {TOrigemEnvio_Log::oePDV, true, "segunda", "   primeira", "<null>"},
      {TOrigemEnvio_Log::oeThreadEnvio, false, "sem fita", "<null>", "sem fita"},
      {TOrigemEnvio_Log::oeGerenciadoreDOC, true, "segunda", "<null>", "<null>"},
      {TOrigemEnvio_Log::oeGerenciadoreDOC, true, "Gravar", "anterior\r\n   primeira", "<null>"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    // Both columns are emptied for each case, as all of them use coupon 700 and one expects to
    // find earlier text there.
    Sql("UPDATE TALVO_PDV.CUPOM SET LOG_OPERACAO_VENDA = NULL, LOG_OPERACAO_ENVIO = NULL");
    if (std::string(c.texto) == "Gravar") Sql("UPDATE TALVO_PDV.CUPOM SET LOG_OPERACAO_VENDA = 'anterior'");
    TF_eDoc_Frame* t = Tela(c.origem);
    ui::RichLog fita(nullptr, "mmFita");
    fita.AddLine("   primeira");
    t->RegistrarLogNFCe(c.texto, c.fita ? &fita : nullptr, 700);
    EXPECT_EQ(Coluna("LOG_OPERACAO_VENDA"), c.venda);
    EXPECT_EQ(Coluna("LOG_OPERACAO_ENVIO"), c.envio);
    // "primeira" is always on the tape. A second line is added only when a tape is passed and the
    // text isn't the "Gravar" command.
    EXPECT_EQ(fita.Lines().size(), std::string(c.texto) == "Gravar" || !c.fita ? 1u : 2u);
  }
  // Coupon 0 and no tape: nothing at all.
  Tela()->RegistrarLogNFCe("nada", nullptr, 0);
}

TEST_F(PontoVenda, StatusTextsAreReadByTheOneParser) {
  TF_eDoc_Frame* t = Tela();
  // The situations are the part behind the bar, so "107|Em Operação" gives "Em Operação", and a
  // missing SCAN line gives an empty text. The mode is a number: Normal 0, FSDA 1, DPEC 2. EPEC
  // has none of its own here and falls to 0.
  const struct {
    const char* texto;
    int modo;
    const char* scan;
    const char* sefaz;
  } casos[] = {
      {"AMBIENTE=2 - Homologação\r\nMODOATUAL=FSDA\r\nSCAN=107|Em Operação\r\nNORMAL=108|Paralisado\r\n[Estatística]",
       1, "Em Operação", "Paralisado"},
      {"AMBIENTE=1\r\nMODOATUAL=Normal\r\nNORMAL=107|Serviço em Operação\r\n[Estatística]", 0, "",
       "Serviço em Operação"},
      {"AMBIENTE=1\r\nMODOATUAL=DPEC\r\nSCAN=107|x\r\nNORMAL=107|y\r\n[Estatística]", 2, "x", "y"},
      {"AMBIENTE=1\r\nMODOATUAL=EPEC\r\nNORMAL=107|y\r\n[Estatística]", 0, "", "y"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    const TStatusNFCe s = t->ValidarStatusNFCe(c.texto);
    EXPECT_EQ(s.Modo, c.modo);
    EXPECT_EQ(s.SitScan, c.scan);
    EXPECT_EQ(s.SitSefaz, c.sefaz);
  }
  // The NF-e reading gives EPEC 4; the NFC-e status comes from the service.
  TStatusNFCe nfe;
  // The NF-e reading fills the structure passed in and is a free function; the same word EPEC
  // yields 4 here, so the two readings can't be exchanged.
  ValidarStatusNFeParametros("MODOATUAL=EPEC\r\nNORMAL=107|y", nfe);
  EXPECT_EQ(nfe.Modo, 4);
  servico->setModo("nfce", "SCAN");
  ui::RichLog fita(nullptr, "mmFita");
  EXPECT_EQ(t->ConsultarStatusNFCe(&fita).Modo, 3);
  EXPECT_EQ(fita.Lines().front(), "   Consultando Status do Serviço...");
  EXPECT_TRUE(t->verificarManagerAtivoNFCe());
  servico->setErro("/ManagerAPIWeb/nfce/modo", "EspdManException", "fora");
  // An error from the service becomes false and does not reach the caller as an exception.
  EXPECT_FALSE(t->verificarManagerAtivoNFCe());
}

TEST_F(PontoVenda, ModesOnBothManagers) {
  for (TF_eDoc_Frame* t : Telas()) {
    SCOPED_TRACE(t->ClassName());
    // Emission codes are translated for the service: 5 becomes FSDA and 9 becomes 10. An
    // untranslated code such as 2 still sends the request, with an empty mode.
    const std::pair<const char*, const char*> casos[] = {{"1", "modo=1"}, {"5", "modo=FSDA"}, {"9", "modo=10"},
                                                         {"2", "modo="}};
    for (const auto& [codigo, consulta] : casos) {
      t->SetarModoManagerNFCe(codigo);
      EXPECT_EQ(servico->last("/ManagerAPIWeb/nfce/modo").query, consulta) << codigo;
    }
    // The contingency text ends with a carriage return and the one for Normal doesn't; the
    // announced texts keep that difference.
    messages->ExpectDlg("Modo de Emissão alterado com sucesso para Contingência FS-DA\r", ui::mtInformation,
                        ui::mbOK);
    t->AlterarModoNFeParametros("FS-DA");
    EXPECT_EQ(servico->last("/ManagerAPIWeb/nfe/modo").query, "Modo=FSDA");
    messages->ExpectDlg("Modo de Emissão alterado com sucesso para Normal", ui::mtInformation, ui::mbOK);
    t->AlterarModoNFeParametros("Normal");
    // Cleared so that the final check sees only the two calls after it: an empty mode and an
    // unhandled document kind must both end without a request, and the first without a dialog.
    servico->clearRequests();
    t->AlterarModoNFeParametros("");
    EXPECT_EQ(NumeracaoAutomaticaManager(t->ConexaoManager(), "NFSE"), "");
    EXPECT_TRUE(servico->requests().empty());
  }
}

TEST_F(PontoVenda, CouponAsNFeTakesANewLotEachSendAndAsksTheReadersFields) {
  TF_eDoc_Frame* t = Tela();
  // Coupon 700 gets a key of model 55 under its old number. The model inside the key changes; the
  // row's own model code remains '65'.
  Sql("UPDATE TALVO_PDV.CUPOM SET CHAVE_ACESSO = :c", {{"c", ChaveCupom("1", "321", "55")}});
  Cupom(*session, 701, "D", ChaveCupom("1", "701", "55"));
  ui::RichLog fita(nullptr, "mmFita");
  // The last argument chooses the route: TeNFE posts to the NF-e paths, while the same coupon with
  // teNFCE would go to the NFC-e ones.
  EXPECT_TRUE(t->EnviarNFCe(700, &fita, normal, TeNFE));
  EXPECT_TRUE(t->EnviarNFCe(701, nullptr, normal, TeNFE));
  EXPECT_EQ(Coluna("SITUACAO") + Coluna("SITUACAO", 701), "AA");
  const std::vector<FakeManagerService::NotaNFe> notas = servico->notasNFe();
  ASSERT_EQ(notas.size(), 2u);
  EXPECT_FALSE(notas[0].lote.empty());
  // Each send must take its own lot; reusing one would tie two notes to the same lot at the
  // service.
  EXPECT_NE(notas[0].lote, notas[1].lote);
  EXPECT_NE(servico->last("/ManagerAPIWeb/nfe/consulta").query.find("Campos=nprotenvio,chave,cstat,xmotivo,"),
            std::string::npos);
  const int l = Linha(fita, "      Autorizado o uso da NFe");
  ASSERT_GE(l, 0);
  EXPECT_EQ(fita.LineColor(l), QColor(0, 0x80, 0));
  ASSERT_FALSE(shell->calls.empty());
  EXPECT_EQ(shell->calls.back().action, "open") << "the NF-e's PDF is opened";

  // Automatic NF-e numbering at the service: red, nothing posted, the coupon as it was.
  Cupom(*session, 702, "D", ChaveCupom("1", "702", "55"));
  servico->setNumeroAutomatico("nfe", true);
  ui::RichLog fita2(nullptr, "mmFita");
  EXPECT_FALSE(t->EnviarNFCe(702, &fita2, normal, TeNFE));
  // Still the two sends from above, so the third was stopped before its post.
  EXPECT_EQ(servico->count("/ManagerAPIWeb/nfe/envia"), 2);
  EXPECT_EQ(Coluna("SITUACAO", 702), "D");
  const int r = Linha(fita2, "      Atenção! Operação não permitida!");
  ASSERT_GE(r, 0);
  EXPECT_EQ(fita2.LineColor(r), QColor(255, 0, 0));
  EXPECT_TRUE(TemLinha(fita2, "   Término do Envio da NFe a SEFAZ"));
}

TEST_F(PontoVenda, TechnicalNoteDateOfAMissingManifestIs2021) {
  TF_eDoc_Frame* t = Tela();
  // Manifest 9999 does not exist, yet the lookup answers with a fixed date instead of failing. The
  // next line shows that this date alone does not put the note in force.
  EXPECT_EQ(db::FormatDateTime("dd/mm/yyyy", t->DataVigenciaNotaTecnicaMDFe("2021.001", 1.01, 9999)), "01/01/2021");
  EXPECT_FALSE(t->NotaTecnica2021001Vigente(9999));
  // This lookup answers 0 here and not a default date, so a caller must treat 0 as "no date".
  EXPECT_EQ(t->DataVigenciaNotaTecnicaPDV("2020.006", 1, "65", 1, "H"), 0);
}

// A manifest's note is in force by the environment of the screen's label, else of the service's
// status reply; production when neither names one.
TEST_F(PontoVenda, TheManifestsTechnicalNoteFollowsTheLabelElseTheServicesEnvironment) {
  TF_eDoc_Frame* t = Tela();
  Sql("INSERT INTO TALVO_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, MODELO_CODIGO_DOCUMENTO) VALUES (9001, 1, '58')");
  // Existing rows for this note are removed first, leaving only the 'H' row below. A true result
  // can then come only from reading the environment as homologation.
  Sql("DELETE FROM TALVO_PDV.NOTA_TECNICA_VIGENCIA WHERE CODIGO_NOTA_TECNICA = '2021.001'");
  Sql("INSERT INTO TALVO_PDV.NOTA_TECNICA_VIGENCIA (ID_NOTA_TECNICA_VIGENCIA, CODIGO_NOTA_TECNICA, VERSAO, "
      "MODELO_DOCUMENTO, AMBIENTE, DATA_VIGENCIA) VALUES (9001, '2021.001', 1.01, '58', 'H', "
      "TO_DATE('01/06/2021', 'DD/MM/YYYY'))");
  // A filled label decides alone, and the service must not be asked. With an empty label the
  // status reply decides, and an empty AMBIENTE there counts as production, for which no row
  // exists, so the note is not in force.
  const struct {
    const char* legenda;
    const char* status;  // the service's reply; nullptr: not asked
    bool vigente;
  } casos[] = {{"Homologação", nullptr, true},
               {"Produção", nullptr, false},
               {"", "AMBIENTE=Homologação\r\nMODOATUAL=Normal\r\n", true},
               {"", "AMBIENTE=\r\nMODOATUAL=Normal\r\n", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.legenda) + "/" + (c.status ? c.status : "-"));
    t->lblAmbiente->SetCaption(c.legenda);
    if (c.status) servico->setTextoStatus("nfce", c.status);
    // The count adds up over the cases, so it is compared with its value just before the call: one
    // more when a reply was scripted, otherwise no change.
    const int antes = servico->count("/ManagerAPIWeb/nfce/status");
    EXPECT_EQ(t->NotaTecnica2021001Vigente(9001), c.vigente);
    EXPECT_EQ(servico->count("/ManagerAPIWeb/nfce/status"), antes + (c.status ? 1 : 0));
  }
}

// The point-of-sale program's own connection: the coupons live there only.
TEST_F(PontoVenda, TheSameOperationsOnAnInjectedConnectionRollBackOnlyItsWork) {
  // A second database with its own seed. Coupon 900 exists only there and coupon 700 only in the
  // shared one, so reading from the wrong connection shows up at once.
  auto pdv = database::NewTestDatabase();
  pdv->Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES "
               "(1, 'Frigorífico Teste Ltda', '11222333000181', 'MS')");
  DadosPDV(*pdv, servico->port());
  Cupom(*pdv, 900, "D", ChaveCupom("1", "900"));
  db::Database banco{"PDV"};
  // The handle is lent: pdv keeps ownership and must outlive its use through banco.
  banco.AttachHandle(pdv.get());
  // The casts give the braced list a single element type, which a range-for needs to deduce it.
  for (TF_eDoc_Frame* t : {static_cast<TF_eDoc_Frame*>(Nativo()), static_cast<TF_eDoc_Frame*>(Servico())}) {
    SCOPED_TRACE(t->ClassName());
    // The first pass leaves the coupon authorised and a closing in place. Both are undone, or the
    // second manager's send would be refused.
    pdv->Execute("UPDATE TALVO_PDV.CUPOM SET SITUACAO = 'D', CANCELAMENTO_DATA = NULL");
    pdv->Execute("DELETE FROM TALVO_PDV.FECHAMENTO");
    t->DefineConexaoPDV(&banco);
    t->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, 4, TOrigemEnvio_Log::oePDV);
    ASSERT_TRUE(t->EnviarNFCe(900, nullptr, normal, teNFCE));
    EXPECT_EQ(pdv->QueryValue("SELECT SITUACAO FROM TALVO_PDV.CUPOM WHERE ID_CUPOM = 900").AsString(), "A");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_PDV.CUPOM WHERE ID_CUPOM = 900"), 0);

    // Pending work on the shared database survives the point of sale's rollback.
    module.Database1.StartTransaction();
    // An uncommitted row on the shared connection, for terminal 9, so that it can't be taken for
    // the closing of terminal 4 that blocks the cancellation.
    Sql("INSERT INTO TALVO_PDV.FECHAMENTO (ID_FECHAMENTO, SEQUENCIAL_PDV, DATA_FECHAMENTO) VALUES (77, 9, SYSDATE)");
    pdv->Execute("INSERT INTO TALVO_PDV.FECHAMENTO (ID_FECHAMENTO, SEQUENCIAL_PDV, DATA_FECHAMENTO) "
                 "VALUES (1, 4, SYSDATE)");
    messages->ExpectDlg("Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já realizado.",
                        ui::mtError, ui::mbOK);
    EXPECT_THROW(t->CancelarNFCe(900, ChaveCupom("1", "900"), "x", nullptr, "CAIXA", teNFCE), ui::EAbort);
    // The failed cancellation ended its own transaction and no other: the shared one is still
    // open, and row 77 is still visible in it.
    EXPECT_FALSE(banco.InTransaction());
    EXPECT_TRUE(module.Database1.InTransaction());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO_PDV.FECHAMENTO WHERE ID_FECHAMENTO = 77"), 1);
    // Removes row 77 again, so that the next manager can insert it under the same id.
    module.Database1.Rollback();
    EXPECT_EQ(pdv->QueryValue("SELECT SITUACAO FROM TALVO_PDV.CUPOM WHERE ID_CUPOM = 900").AsString(), "A");

    // The terminals' emission type goes to the point of sale's connection with tcDBE, to the shared one with tcBDE.
    t->AtualizarTipoEmissaoPDVs("9", TTipoConexao::tcDBE, 1, "Queda", 0);
    EXPECT_EQ(pdv->QueryValue("SELECT TIPO_EMISSAO FROM TALVO_PDV.PDV WHERE SEQUENCIAL_PDV = 4").AsString(), "9");
    EXPECT_EQ(session->QueryValue("SELECT TIPO_EMISSAO FROM TALVO_PDV.PDV WHERE SEQUENCIAL_PDV = 4").IsNull(), true);
    // Set back to "1", so that the second pass again has to change the value to "9" for its check
    // to hold.
    t->AtualizarTipoEmissaoPDVs("1", TTipoConexao::tcDBE, 1, "", 0);
    // The coupon's company is the point of sale's; an invoice's, the shared database's.
    EXPECT_EQ(t->empresaDoCupom(900), 1);
    // Coupon 700 is in the shared database only, so the lookup on the point of sale's connection
    // gives 0, the answer for "not found".
    EXPECT_EQ(t->empresaDoCupom(700), 0);
    EXPECT_EQ(t->empresaDaNotaFiscal(424242), 0);
  }
  // Takes back the lent handle while pdv still exists.
  banco.DetachHandle();
}

// CF-e SAT coupons through the managers, the terminal's SAT played by a loopback fake.
const char* const kChaveCFe = "CFe35261211222333000181599001234560000012345678";

// Adds a fake SAT to the base fixture and points terminal 4 to it. SetUp scripts a successful
// send, query and print; a test overrides one path by calling responder for it again, and the new
// reply holds for all later requests. Coupon 800 is the one in use, and as it is set up only once,
// tests move its situation by hand.
class PontoVendaSAT : public PontoVenda {
protected:
  void SetUp() override {
    PontoVenda::SetUp();
    Sql("UPDATE TALVO_PDV.PARAMETROS SET SAT_DELIMITADOR = '|', CNPJ_SOFTWARE_HOUSE = '44555666000199'");
    // The SAT's address and port are kept per terminal, unlike the manager service's, which are
    // kept per company.
    Sql("UPDATE TALVO_PDV.PDV SET SAT_IP = '127.0.0.1', SAT_PORTA = :p, SAT_SERIE = '900123', SAT_VERSAO = '0.08', "
        "SAT_ID_MODELO_DOCUMENTO = 59, SAT_SIGN_AC = 'SGR-SAT', FORMA_IMPRESSAO = 'E'",
        {{"p", std::to_string(sat.port())}});
    // Coupon 800 starts without an access key: the SAT issues it, and the send has to bring it
    // back to the row.
    Sql("INSERT INTO TALVO_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, SITUACAO, CPF, "
        "CRIACAO_DATA) VALUES (800, 1, 4, 'D', '00000000000', SYSDATE - 1)");
    sat.responder("/ManagerAPIWeb/nfce/envia", std::string("777|") + kChaveCFe + "|06000|Emitido com sucesso");
    Autorizado();
    sat.responder("/ManagerAPIWeb/nfce/imprime", "Impresso");
  }
  // Fields are split at the delimiter seeded above. The key comes first, the result code third and
  // the description last; the cancelled reply used further down has the same layout with 07000.
  void Autorizado() {
    sat.responder("/ManagerAPIWeb/nfce/consultaoffline",
                  std::string(kChaveCFe) + "|x|06000|y|20261210|103015|42|a|b|Autorizado");
  }
  // Counts requests to exactly this path, each match adding 1. Requests add up over the whole
  // test, so expected numbers include earlier steps.
  int Pedidos(const std::string& caminho) {
    int n = 0;
    for (const SatRequest& r : sat.requests()) n += r.path == caminho;
    return n;
  }
  // As a member it is constructed before SetUp runs, so its port is already known when the
  // terminal's row is updated.
  FakeSatEndpoint sat;
};

TEST_F(PontoVendaSAT, BothManagersSendTheCouponToTheSat) {
  for (TF_eDoc_Frame* t : Telas()) {
    SCOPED_TRACE(t->ClassName());
    // Both managers send the same coupon, so it goes back to typing before each pass.
    Sql("UPDATE TALVO_PDV.CUPOM SET SITUACAO = 'D' WHERE ID_CUPOM = 800");
    ui::RichLog fita(nullptr, "mmFita");
    const TRetornoManager r = t->EnviarCFeSAT(800, &fita, normal, TeCFE);
    EXPECT_EQ(r.situacao, "A");
    EXPECT_EQ(Coluna("SITUACAO || '/' || CHAVE_ACESSO", 800), std::string("A/") + kChaveCFe);
    const int l = Linha(fita, "      Autorizado o uso da CFe");
    ASSERT_GE(l, 0);
    EXPECT_EQ(fita.LineColor(l), QColor(0, 0x80, 0));
    EXPECT_EQ(fita.Lines().back(), "   " + std::string(40, '-'));
  }
  EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfce/envia"), 2);
  // An empty reply of the SAT is written in red and the coupon stays in processing.
  Sql("UPDATE TALVO_PDV.CUPOM SET SITUACAO = 'D' WHERE ID_CUPOM = 800");
  sat.responder("/ManagerAPIWeb/nfce/envia", "");
  ui::RichLog fita(nullptr, "mmFita");
  const TRetornoManager r = Tela()->EnviarCFeSAT(800, &fita, normal, TeCFE);
  // An empty reply is returned as a description and not thrown. The coupon remains in 'P', the
  // state from which ReenviarCFe can ask the SAT again.
  EXPECT_EQ(r.descricaoRetorno.rfind("Ocorreu um erro ao enviar o CF-e ao SAT.", 0), 0u) << r.descricaoRetorno;
  EXPECT_EQ(Coluna("SITUACAO", 800), "P");
  // An unconfigured SAT leaves the coupon untouched and writes nothing.
  Sql("UPDATE TALVO_PDV.PDV SET SAT_IP = NULL");
  ui::RichLog vazia(nullptr, "mmFita");
  // The configuration is checked before the tape or the row is touched: the tape stays empty, and
  // 'P' is simply left from the step above.
  EXPECT_THROW(Tela()->EnviarCFeSAT(800, &vazia, normal, TeCFE), std::runtime_error);
  EXPECT_TRUE(vazia.Lines().empty());
  EXPECT_EQ(Coluna("SITUACAO", 800), "P");
}

TEST_F(PontoVendaSAT, ReconcileUpdatesOrSendsAgain) {
  TF_eDoc_Frame* t = Tela();
  // Cancelled at the SAT while authorised here: the row follows the SAT.
  Sql("UPDATE TALVO_PDV.CUPOM SET SITUACAO = 'A' WHERE ID_CUPOM = 800");
  sat.responder("/ManagerAPIWeb/nfce/consultaoffline",
                std::string(kChaveCFe) + "|x|07000|y|20261210|103015|42|a|b|Cancelado");
  ui::RichLog fita(nullptr, "mmFita");
  EXPECT_TRUE(t->ReenviarCFe(800, &fita, normal, "CAIXA", TeCFE));
  EXPECT_EQ(Coluna("SITUACAO", 800), "C");
  EXPECT_TRUE(TemLinha(fita, "   Atualização realizada!"));
  // Bringing the row up to date is enough here; a send at this point would issue a second coupon.
  EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfce/envia"), 0);
  // Unknown to the SAT in processing: back to typing and sent again.
  Sql("UPDATE TALVO_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 800");
  sat.responder("/ManagerAPIWeb/nfce/consultaoffline", "Nenhum registro foi encontrado");
  // The coupon does go out again, as the next count shows, but the query after it still answers
  // "not found", so the result is false.
  EXPECT_FALSE(t->ReenviarCFe(800, nullptr, normal, "CAIXA", TeCFE)) << "the new send's query finds nothing either";
  EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfce/envia"), 1);
  // Any other failure of the query is raised.
  sat.responder("/ManagerAPIWeb/nfce/consultaoffline", "");
  // An empty answer isn't taken as "not found". Otherwise a broken connection would lead to the
  // coupon being sent twice.
  EXPECT_THROW(t->ReenviarCFe(800, nullptr, normal, "CAIXA", TeCFE), std::runtime_error);
}

TEST_F(PontoVendaSAT, CancellationOnlyOfAnAuthorisedCouponAndUndoneAfterTheClosing) {
  TF_eDoc_Frame* t = Tela();
  messages->ExpectDlg("Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!", ui::mtWarning,
                      ui::mbOK);
  // The coupon is still in 'D': a warning, no exception, and no request to the SAT.
  t->CancelarCFe(800, kChaveCFe, "desistiu", nullptr, "CAIXA", TeCFE);
  EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfce/cancela"), 0);

  Sql("UPDATE TALVO_PDV.CUPOM SET SITUACAO = 'A' WHERE ID_CUPOM = 800");
  Sql("INSERT INTO TALVO_PDV.FECHAMENTO (ID_FECHAMENTO, SEQUENCIAL_PDV, DATA_FECHAMENTO) VALUES (1, 4, SYSDATE)");
  messages->ExpectDlg("Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já realizado.",
                      ui::mtError, ui::mbOK);
  EXPECT_THROW(t->CancelarCFe(800, kChaveCFe, "desistiu", nullptr, "CAIXA", TeCFE), ui::EAbort);
  EXPECT_EQ(Coluna("SITUACAO", 800), "A");
  // As with the NFC-e, the closing is checked before the SAT is contacted, so nothing has to be
  // undone there.
  EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfce/cancela"), 0);

  Sql("DELETE FROM TALVO_PDV.FECHAMENTO");
  // Refused by the SAT: undone and written in red.
  sat.responder("/ManagerAPIWeb/nfce/cancela", "55|07007|Prazo esgotado");
  ui::RichLog fita(nullptr, "mmFita");
  t->CancelarCFe(800, kChaveCFe, "desistiu", &fita, "CAIXA", TeCFE);
  // NVL turns a missing reason into '-', so "A-" says two things: the coupon is authorised, and
  // the reason was not left on the row.
  EXPECT_EQ(Coluna("SITUACAO || NVL(CANCELAMENTO_MOTIVO, '-')", 800), "A-");
  // Confirmed: the user's reason on the row, the fixed text for the SAT.
  sat.responder("/ManagerAPIWeb/nfce/cancela", "55|07000|Cupom cancelado");
  t->CancelarCFe(800, kChaveCFe, "desistiu", &fita, "CAIXA", TeCFE);
  EXPECT_EQ(Coluna("SITUACAO || '/' || CANCELAMENTO_MOTIVO || '/' || CANCELAMENTO_USER", 800), "C/desistiu/CAIXA");
  const int l = Linha(fita, "      Evento Registrado e Vinculado a CFe!");
  ASSERT_GE(l, 0);
  EXPECT_EQ(fita.LineColor(l), QColor(0, 0x80, 0));
}

}  // namespace
}  // namespace edoc::test
