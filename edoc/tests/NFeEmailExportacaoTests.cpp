// "Reenvia Email" and "Exporta XML" on both managers: the native manager mails
// the DANFE and XML through the engine to the company's mail server (a local
// SMTP sink here), the service one asks the service to mail them; the XML of
// the selection is written to a chosen folder named by each key; a received
// document is exported from its stored XML.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "database/Schema.h"
#include "edoc/tests/NFeEventosTestSupport.h"
#include "platform/fiscal/tests/FakeSmtp.h"
#include "platform/ui/Dialogs.h"

namespace edoc::test {
namespace {

// Both resend tests expect this one text, the native and the service one, so the two managers have
// to ask with identical wording.
constexpr const char* kPergunta = "Deseja reenviar o email da nota Fiscal eletrônica?";

// Reads in binary so the bytes compare exactly as written. A file that cannot be opened yields an
// empty string, so a missing export shows up as a failed comparison rather than an exception.
std::string Le(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class EmailExportacao : public EventosNFeTeste {
protected:
  // An authorised note whose recipient (entity 70) has the given "FA" addresses; its XML kept.
  void NotaComDestinatario(int id, int numero, const std::vector<std::string>& emails) {
    // Runs first because the row updated below must already exist, and because on the native
    // manager the engine may leave the note's XML in the folder looked at next.
    NotaAutorizada(id, numero);
    const auto arquivo = dir_ / "xml" / (ChaveDe(id) + "-nfe.xml");
    // The engine's own file is kept when there is one. Otherwise a minimal text carrying the key
    // stands in, so each note still has a distinct stored XML.
    const std::string xml = std::filesystem::exists(arquivo) ? Le(arquivo) : "<nfeProc>" + ChaveDe(id) + "</nfeProc>";
    Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 70, ARQUIVO_NFE = :x WHERE ID_NOTA_FISCAL = :id",
        {{"x", xml}, {"id", id}});
    int n = 0;
    // Row ids derive from the note: 101 with two addresses takes 1011 and 1012, while 1019 is kept
    // for the other-kind row below. More than eight addresses would collide with it. Every note
    // built here shares entity 70, so the addresses of several notes add up.
    for (const std::string& e : emails)
      Sql("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
          "VALUES (:k, 70, 'FA', :e)",
          {{"k", id * 10 + ++n}, {"e", e}});
    // An address of another kind is not the invoice's.
    Sql("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
        "VALUES (:k, 70, 'CO', 'cobranca@mercado.test')",
        {{"k", id * 10 + 9}});
  }
  // Any dialog the click raises must be expected before this call, since the whole screen runs
  // inside it. NaTela ticks every note of the list first and fills log_ afterwards, which is what
  // the tests then read.
  void Reenvia() {
    NaTela([](TF_eDoc_Frame* f) { f->btnReenvia->Click(); });
  }
  void Exporta(const std::string& pasta) {
    // Stands in for the user choosing a folder: a folder dialog receives the path, and every
    // dialog is answered as accepted. The lambda holds pasta by reference, so the previous handler
    // must be put back before this method returns.
    auto anterior = ui::DefineExecucaoDialogo([&](ui::CommonDialog& d) {
      if (auto* f = dynamic_cast<ui::FolderDialog*>(&d)) f->Directory = pasta;
      return true;
    });
    NaTela([](TF_eDoc_Frame* f) { f->btnExporta->Click(); });
    ui::DefineExecucaoDialogo(anterior);
  }
};

TEST_F(EmailExportacao, TheNativeManagerMailsDanfeAndXmlToTheRecipientsInvoiceAddress) {
  fiscal::test::FakeSmtp smtp;
  // Points the company's mail settings at the sink's own port. This is done before Reenvia creates
  // the screen, so the screen finds them in place.
  Sql("UPDATE TALVO_NFE.PARAMETROS SET SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = :p, "
      "EMAIL_REMETENTE = 'nfe@frigorifico.test'",
      {{"p", smtp.port()}});
  NotaComDestinatario(101, 7001, {"compras@mercado.test"});
  messages->ExpectDlg(kPergunta, ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  Reenvia();
  // The sink is finished before its captured recipient and data are read.
  smtp.finish();
  // Comparing the whole list also proves that the 'CO' address of the same entity received
  // nothing.
  EXPECT_EQ(smtp.rcptTo, std::vector<std::string>{"<compras@mercado.test>"}) << log_;
  EXPECT_NE(smtp.data.find("filename=\"" + ChaveDe(101) + ".pdf\""), std::string::npos) << smtp.data.substr(0, 800);
  EXPECT_NE(smtp.data.find("filename=\"" + ChaveDe(101) + ".xml\""), std::string::npos);
  EXPECT_NE(log_.find("! Nota: 7001 ! Destinatário :Mercado Central"), std::string::npos) << log_;
}

TEST_F(EmailExportacao, TheServiceMailsEachInvoiceAddressAndARecipientWithoutOneIsNamedInRed) {
  // The manager is chosen before any note is made, because NotaAutorizada registers the note with
  // whichever authority tela_ selects at that moment.
  UsaTela(Tela::Servico);
  NotaComDestinatario(101, 7001, {"compras@mercado.test", "fiscal@mercado.test"});
  NotaComDestinatario(102, 7002, {});
  // Removes the 'CO' rows 1019 and 1029, leaving entity 70 with just the two invoice addresses of
  // note 101.
  Sql("DELETE FROM TALVO_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE_EMAIL <> 1011 AND ID_ENTIDADE_EMAIL <> 1012");
  // The helper gave note 102 entity 70 as well, which would lend it those two addresses. Entity 71
  // has no address rows, so this note takes the path without an email.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 71, NOME_DEST = 'Açougue Sem Email' "
      "WHERE ID_NOTA_FISCAL = 102");
  messages->ExpectDlg(kPergunta, ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  Reenvia();
  std::vector<std::string> destinos;
  // One request is expected per address, in insertion order. Each must carry the key of note 101,
  // so a mail sent for 102 would fail here.
  for (const ManagerRequest& r : servico->requests())
    if (r.path == "/ManagerAPIWeb/nfe/email") {
      destinos.push_back(r.fields.at("EmailDestinatario"));
      EXPECT_EQ(r.fields.at("ChaveNota"), ChaveDe(101));
      EXPECT_EQ(r.fields.at("Assunto"), "NOTA FISCAL ELETRÔNICA : 7001");
      EXPECT_EQ(r.fields.at("AnexaPDF"), "1");
    }
  EXPECT_EQ(destinos, (std::vector<std::string>{"compras@mercado.test", "fiscal@mercado.test"}));
  EXPECT_NE(log_.find("Email enviado! Nota: 7001 ! Destinatário :Mercado Central"), std::string::npos) << log_;
  // The two spaces after "Não" belong to the expected message.
  EXPECT_NE(log_.find("Não  existe email cadastrado para destinatário: Açougue Sem Email, nota :7002"),
            std::string::npos)
      << log_;
}

TEST_F(EmailExportacao, ANoteInTypingRefusesBothTheMailAndTheExport) {
  UsaTela(Tela::Servico);
  NotaComDestinatario(101, 7001, {"compras@mercado.test"});
  Nota(102, 10, 7002, "D");
  messages->ExpectDlg("Para a(s) nota(s) 7002 selecionada(s) não é permitido envio de email! Somente é permitido "
                      "enviar e-mail de notas fiscais Autorizadas ou Canceladas! ",
                      ui::mtWarning, ui::mbOK);
  Reenvia();
  messages->ExpectDlg("A(s) nota(s) 7002 selecionada(s) não podem ser exportadas! Somente é permitido exportar XML "
                      "de notas fiscais Autorizadas ou Canceladas! ",
                      ui::mtWarning, ui::mbOK);
  Exporta((dir_ / "exportados").string());
  // Note 101 is authorised and has an address, yet it is not mailed either: a single refused note
  // stops the whole selection.
  EXPECT_EQ(servico->count("/ManagerAPIWeb/nfe/email"), 0);
  // The test never creates this folder, so finding it would mean the refused export had gone on to
  // write.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "exportados"));
}

TEST_F(EmailExportacao, TheXmlOfEachNoteIsWrittenNamedByItsKeyOnBothManagers) {
  for (Tela t : {Tela::Nativa, Tela::Servico}) {
    SCOPED_TRACE(NomeTela(t));
    UsaTela(t);
    // Both passes share one database and reuse ids 101 and 102, so the rows of the previous pass
    // are cleared before the notes are inserted again.
    for (const char* tabela : {"TALVO.CLAUSULA_IN", "TALVO_NFE.NOTA_FISCAL", "TALVO_MAT.NOTA_SAIDA", "TALVO_VEN.PEDIDO",
                               "TALVO_VEN.ENTIDADE_EMAIL"})
      Sql(std::string("DELETE FROM ") + tabela);
    NotaComDestinatario(101, 7001, {});
    NotaComDestinatario(102, 7002, {});
    // The reply echoes the key taken from the query after '=', with the word "servico" before it.
    // That differs from the ARQUIVO_NFE text, so the check below can tell a downloaded XML from
    // the stored one.
    if (t == Tela::Servico)
      servico->on("GET", "/ManagerAPIWeb/nfe/xml", [](const ManagerRequest& r) {
        return "<nfeProc>servico " + r.query.substr(r.query.find('=') + 1) + "</nfeProc>";
      });
    // A folder for each manager keeps the second pass from reading files the first one wrote.
    const auto pasta = dir_ / NomeTela(t);
    std::filesystem::create_directories(pasta);
    messages->ExpectDlg("Deseja realmente Exportar o XML?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
    Exporta(pasta.string());
    for (int id : {101, 102}) {
      const std::string xml = Le(pasta / (ChaveDe(id) + ".xml"));
      if (t == Tela::Servico)
        EXPECT_EQ(xml, "<nfeProc>servico " + ChaveDe(id) + "</nfeProc>");
      else
        EXPECT_EQ(xml, Coluna(id, "ARQUIVO_NFE"));
    }
    EXPECT_NE(log_.find("Xml gerado com Sucesso no caminho: " + pasta.string()), std::string::npos) << log_;
  }
}

TEST_F(EmailExportacao, AServiceInvoiceIsExportedByItsOwnNumberAndDownloadedUnderIt) {
  UsaTela(Tela::Servico);
  NotaComDestinatario(101, 7001, {});
  const std::string arquivo = servico->url() + "/arquivos/nfse-7001.xml";
  // The export takes two steps: this POST answers with an address, and the XML is then fetched
  // from it. The address lies on the same fake service, where the next handler serves it.
  servico->on("POST", "/ManagerAPIWeb/nfse/exportaxml", [arquivo](const ManagerRequest&) { return arquivo; });
  servico->on("GET", "/arquivos/nfse-7001.xml",
              [](const ManagerRequest&) { return std::string("<CompNfse>7001</CompNfse>"); });
  const auto pasta = dir_ / "nfse";
  std::filesystem::create_directories(pasta);
  messages->ExpectDlg("Deseja realmente Exportar o XML?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  auto anterior = ui::DefineExecucaoDialogo([&](ui::CommonDialog& d) {
    if (auto* f = dynamic_cast<ui::FolderDialog*>(&d)) f->Directory = pasta.string();
    return true;
  });
  // Exporta only clicks the button, so the steps are spelled out here. The service-invoice page
  // must be active and its query reopened on note 101 before the click.
  NaTela([](TF_eDoc_Frame* f) {
    f->TabSheetNFSe->SetTabVisible(true);
    f->PageControl1->SetActivePage(f->TabSheetNFSe);
    f->Q_NFSe.Close();
    f->Q_NFSe.ParamByName("ID_NOTA_FISCAL").SetAsInteger(101);
    f->Q_NFSe.Open();
    f->btnExporta->Click();
  });
  ui::DefineExecucaoDialogo(anterior);
  const ManagerRequest r = servico->last("/ManagerAPIWeb/nfse/exportaxml");
  // The range starts and ends at 7001, so it covers this one invoice.
  EXPECT_EQ(r.fields.at("NInicial"), "7001");
  EXPECT_EQ(r.fields.at("NFinal"), "7001");
  EXPECT_EQ(r.fields.at("Tipo"), "EMISSAO");
  EXPECT_EQ(Le(pasta / "7001.xml"), "<CompNfse>7001</CompNfse>") << log_;
}

TEST_F(EmailExportacao, AReceivedDocumentIsExportedFromItsStoredXmlOrSaidNotAvailable) {
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, ID_NOTA_FISCAL, CODIGO_EMPRESA, NOTA_ENTRADA, ESPECIE, CHAVE_ACESSO_NFE, "
      "IMPORTADA) VALUES (900, 900, 1, 4321, 'NFE', '35261299888777000166550010000043211000043210', 1)");
  const auto arquivo = dir_ / "recebida.xml";
  auto anterior = ui::DefineExecucaoDialogo([&](ui::CommonDialog& d) {
    auto* s = dynamic_cast<ui::SaveDialog*>(&d);
    // The suggested name is the stored ARQUIVO_ZIP_NOME plus ".xml", hence "NFe4321.zip.xml". A
    // dialog of another type compares as an empty name and fails instead of being dereferenced.
    EXPECT_EQ(s ? s->FileName : "", "NFe4321.zip.xml");
    if (s) s->FileName = arquivo.string();
    return true;
  });
  auto* f = Nativo();
  // This test bypasses NaTela, so log_ is not filled and the checks read RichProgresso directly.
  f->vIdentificador = "Ex_F_Nota_Entrada_Novo";
  f->Q_NotasDestinadas.ParamByName("ID_NOTA_FISCAL").SetAsInteger(900);
  f->Q_NotasDestinadas.Open();
  f->btnExporta->Click();
  ASSERT_EQ(f->RichProgresso->Lines().size(), 1u);
  EXPECT_EQ(f->RichProgresso->Lines()[0], "Documento eletrônico ainda não disponibilizado pela Sefaz...");
  EXPECT_EQ(f->RichProgresso->LineColor(0), QColor(255, 0, 0));
  // Added only after the first click, under the same access key. The query is not reopened, so the
  // second click must look the XML up afresh.
  Sql("INSERT INTO TALVO_FIS.MDE_XMLNFE (CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML) VALUES "
      "('35261299888777000166550010000043211000043210', 'NFe4321.zip', '<nfeProc>recebida</nfeProc>')");
  f->btnExporta->Click();
  EXPECT_EQ(Le(arquivo), "<nfeProc>recebida</nfeProc>");
  EXPECT_EQ(f->RichProgresso->Lines().back(), "Documento eletrônico salvo na pasta selecionada...");
  ui::DefineExecucaoDialogo(anterior);
}

// The coupon XML store: the reply XML loses its character-data wrapper wherever
// it stands, and both texts are kept on the coupon's row intact.
TEST(RetiraCDataXml, RemovesTheWrapperAndTheLineDelimiterOnly) {
  struct Caso {
    const char* entrada;
    const char* saida;
  } casos[] = {
      {"<![CDATA[<nfeProc>x</nfeProc>]]>", "<nfeProc>x</nfeProc>"},
      {"<![cdata[<a/>\\\\linedelimiter]]>", "<a/>"},
      {"  <![CDATA[<a/>]]>", "  <a/>"},
      {"<a>sem invólucro</a>", "<a>sem invólucro</a>"},
      {"", ""},
  };
  // The cases show that the tag matches in either letter case, the delimiter goes together with
  // its two backslashes, leading spaces stay, and text without a wrapper or an empty text comes
  // back unchanged.
  for (const Caso& c : casos) EXPECT_EQ(TF_eDoc_Frame::RetiraCDataXml(c.entrada), c.saida) << c.entrada;
}

TEST_F(EmailExportacao, TheCouponsReturnedXmlAndReplyAreKeptOnItsRow) {
  Sql("INSERT INTO TALVO_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA) VALUES (77, 1)");
  // A second coupon that must stay untouched, showing that the update is limited to the given id.
  Sql("INSERT INTO TALVO_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA) VALUES (78, 1)");
  // The apostrophe in the XML checks that a quote inside the text reaches the column intact.
  CriaTela()->GravarXMLRetornoSefaz("<![CDATA[<nfeProc><xMotivo>Autorizado o uso d'NF-e</xMotivo></nfeProc>]]>",
                                     "100|Autorizado o uso da NF-e|situacao=AUTORIZADA", 77);
  auto valor = [&](int id, const char* coluna) {
    const db::Value v = session->QueryValue(std::string("SELECT ") + coluna + " FROM TALVO_PDV.CUPOM WHERE ID_CUPOM = :id",
                                            {{"id", id}});
    // NULL is turned into a visible marker so that a column never written differs from one holding
    // an empty text.
    return v.IsNull() ? std::string("(null)") : v.AsString();
  };
  EXPECT_EQ(valor(77, "XML_SEFAZ"), "<nfeProc><xMotivo>Autorizado o uso d'NF-e</xMotivo></nfeProc>");
  EXPECT_EQ(valor(77, "RETORNO_SEFAZ"), "100|Autorizado o uso da NF-e|situacao=AUTORIZADA");
  EXPECT_EQ(valor(78, "XML_SEFAZ"), "(null)");

  // On a terminal's own connection the shared database's coupon is left alone.
  auto pdv = database::NewTestDatabase();
  // Uses the same id 78 as the shared database, so only the connection passed as the last argument
  // decides which row is written.
  pdv->Execute("INSERT INTO TALVO_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA) VALUES (78, 1)");
  CriaTela()->GravarXMLRetornoSefaz("<nfeProc/>", "100|Autorizado", 78, pdv.get());
  EXPECT_EQ(pdv->QueryValue("SELECT RETORNO_SEFAZ FROM TALVO_PDV.CUPOM WHERE ID_CUPOM = 78").AsString(), "100|Autorizado");
  EXPECT_EQ(valor(78, "RETORNO_SEFAZ"), "(null)");
}

}  // namespace
}  // namespace edoc::test
