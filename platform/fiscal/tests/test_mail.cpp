/*
 * Drives the mail path of the fiscal library against a local FakeSmtp server and checks what
 * reaches it: the envelope's sender and recipients, the headers, the attachments and any login
 * commands. One test goes through NFe and its EmailSettings, another calls buildMimeMessage and
 * splitAddresses directly, and two call sendMail with a hand-made MailServer. Tests that use the
 * fake call finish() on it before they read the message it recorded, and refusals arrive as
 * FiscalError.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "FakeSmtp.h"
#include "FiscalTestSupport.h"
#include "platform/fiscal/FiscalError.h"
#include "platform/fiscal/Mail.h"
#include "platform/fiscal/NFe.h"

using namespace fiscal;
using namespace fiscal::test;

TEST(NFeMail, NoteGoesToEveryRecipientWithPdfAndXmlAttached) {
  auto dir = scratchDir("mail");
  const std::string pdf = (dir / "35240311222333000181550010000045211000012348.pdf").string();
  const std::string xml = (dir / "35240311222333000181550010000045211000012348.xml").string();
  writeText(pdf, "%PDF-1.4 teste");
  writeText(xml, "<nfeProc/>");
  std::string sent;
  {
    FakeSmtp smtp;
    NFe nfe;
    nfe.EmailSettings.ServidorSmtp = "127.0.0.1";
    nfe.EmailSettings.Porta = smtp.port();
    nfe.EmailSettings.EmailRemetente = "nfe@frigoex.com.br";
    nfe.EmailSettings.EmailDestinatario = "compras@cliente.com.br, fiscal@cliente.com.br";
    // The blind copy has to become a third envelope recipient, after the two split from
    // EmailDestinatario, while staying out of the transmitted headers.
    nfe.EmailSettings.CCo = "expedicao@transportes.com.br";
    nfe.EmailSettings.Assunto = "NOTA FISCAL ELETRÔNICA : 4521";
    nfe.EmailSettings.Mensagem = "Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica";
    nfe.EnviarNotaDestinatarioAnexos(pdf, xml);
    smtp.finish();
    // Copied out because smtp ends with this block and the checks below still need the message
    // text.
    sent = smtp.data;
    EXPECT_EQ(smtp.mailFrom, "<nfe@frigoex.com.br>");
    EXPECT_EQ(smtp.rcptTo, (std::vector<std::string>{"<compras@cliente.com.br>", "<fiscal@cliente.com.br>",
                                                     "<expedicao@transportes.com.br>"}));
  }
  EXPECT_NE(sent.find("To: compras@cliente.com.br, fiscal@cliente.com.br\r\n"), std::string::npos);
  EXPECT_EQ(sent.find("expedicao@"), std::string::npos) << "Bcc leaked into the headers";
  // The subject holds a non-ASCII letter, so the header must carry it as a Base64 encoded word.
  EXPECT_NE(sent.find("Subject: =?UTF-8?B?"), std::string::npos);
  EXPECT_NE(sent.find("filename=\"35240311222333000181550010000045211000012348.pdf\""), std::string::npos);
  EXPECT_NE(sent.find("Content-Type: application/xml"), std::string::npos);
  // The file's 14 bytes become 20 Base64 characters, the last of them padding.
  EXPECT_NE(sent.find("JVBERi0xLjQgdGVzdGU="), std::string::npos);  // "%PDF-1.4 teste"
}

TEST(NFeMail, UnsafeOrIncompleteMessagesAreRefusedBeforeSending) {
  MailMessage m;
  m.from = "nfe@frigoex.com.br";
  m.to = {"compras@cliente.com.br"};
  // A line break here would start a header of its own. Each later step repairs the previous field
  // before spoiling another, so every throw has a single cause.
  m.subject = "NF 4521\r\nBcc: todos@exemplo.com";
  EXPECT_THROW(buildMimeMessage(m), FiscalError);
  m.subject = "NF 4521";
  m.to = {"compras@cliente.com.br>\r\nRCPT TO:<x@y"};
  EXPECT_THROW(buildMimeMessage(m), FiscalError);
  m.to = {};
  EXPECT_THROW(buildMimeMessage(m), FiscalError);
  m.to = {"compras@cliente.com.br"};
  m.attachments = {"/nao/existe.pdf"};
  EXPECT_THROW(buildMimeMessage(m), FiscalError);
  // Semicolons and commas both separate, blanks around an address are trimmed, and the empty piece
  // between the two commas is dropped.
  EXPECT_EQ(splitAddresses(" a@x.com; b@y.com ,, c@z.com"),
            (std::vector<std::string>{"a@x.com", "b@y.com", "c@z.com"}));
}

TEST(NFeMail, PasswordIsNeverSentToAServerWithoutTls) {
  FakeSmtp smtp;  // offers no STARTTLS
  MailServer s{"127.0.0.1", smtp.port(), "usuario", "segredo-smtp-1", 10};
  MailMessage m;
  m.from = "nfe@frigoex.com.br";
  m.to = {"compras@cliente.com.br"};
  m.subject = "NF";
  m.body = "x";
  try {
    sendMail(s, m);
    FAIL() << "sent without TLS";
  } catch (const FiscalError& e) {
    EXPECT_EQ(std::string(e.what()).find("segredo-smtp-1"), std::string::npos);
  }
  smtp.finish();
  for (const auto& c : smtp.commands) EXPECT_EQ(c.find("AUTH"), std::string::npos) << c;
  EXPECT_TRUE(smtp.data.empty());
}

TEST(NFeMail, TheAccountsTlsSettingDecidesWithoutAUserAndNeverLetsAPasswordGoInClear) {
  MailMessage m;
  m.from = "nfe@frigoex.com.br";
  m.to = {"compras@cliente.com.br"};
  m.subject = "NF";
  m.body = "x";
  struct Caso {
    MailTls tls;
    const char* usuario;
    bool enviado;
  } casos[] = {
      {MailTls::Required, "", false},            // a secure account is not sent to in clear
      {MailTls::NotRequired, "", true},          // the account says its server is plain
      {MailTls::NotRequired, "usuario", false},  // but its password still needs TLS
      {MailTls::ByPort, "", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(static_cast<int>(c.tls));
    // A new server for each row keeps commands and data of earlier rows out of the checks.
    FakeSmtp smtp;  // offers no STARTTLS
    // The password is filled in even where the user is empty, so those rows also prove that it
    // alone triggers no AUTH.
    MailServer s{"127.0.0.1", smtp.port(), c.usuario, "segredo-smtp-2", 10};
    s.tls = c.tls;
    bool enviado = true;
    try {
      sendMail(s, m);
    } catch (const FiscalError& e) {
      enviado = false;
      EXPECT_EQ(std::string(e.what()).find("segredo-smtp-2"), std::string::npos);
    }
    smtp.finish();
    EXPECT_EQ(enviado, c.enviado);
    EXPECT_EQ(smtp.data.empty(), !c.enviado);
    for (const auto& cmd : smtp.commands) EXPECT_EQ(cmd.find("AUTH"), std::string::npos) << cmd;
  }
}
