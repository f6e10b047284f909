// Sending NF-e from the service manager, end to end: "Envia" posts the
// batch's text to the fake document-manager service, which converts each
// text with the NF-e engine and answers by its script; the batch's lines
// come back and each note takes its situation, protocol and XML.
#include <gtest/gtest.h>

#include "edoc/tests/EnvioNFeTestSupport.h"

namespace edoc::test {
namespace {

// Drives the service manager's load-list page against a fake document-manager service and checks
// both sides: the texts and queries the service received, and the rows and log the desk was left
// with. SetUp starts the service and gives it the schemas; Envia creates a new form for each send
// and runs a hook just before it. A test scripts the answers with setRoteiroNFe, one for each note
// in sending order, or makes a path fail with setErro. The last test needs no service and checks
// the function that turns a state word and its reason into the note's letter.
constexpr const char* kEnvia = "/ManagerAPIWeb/nfe/envia";

class EnvioServico : public EnvioNFeTeste {
protected:
  void SetUp() override {
    EnvioNFeTeste::SetUp();
    // Must come before the next line, which already uses servico.
    ServicoNoAr();
    servico->setEsquemasNFe(fiscal::test::schemaDir());
  }
  std::string Envia(const std::function<void(TF_eDoc*)>& antes = {}) {
    auto* f = Servico();
    return EnviaNa(f, [&] {
      if (antes) antes(f);
    });
  }
  // The posted texts, in order.
  std::vector<std::string> Lotes() {
    std::vector<std::string> lotes;
    // Keeps the order in which the service recorded the posts, so lotes[0] is the first send. at()
    // throws when a post lacks the field, which fails the test instead of adding an empty batch.
    for (const ManagerRequest& r : servico->requests())
      if (r.path == kEnvia) lotes.push_back(r.fields.at("arquivo"));
    return lotes;
  }
};

TEST_F(EnvioServico, EachSendTakesItsOwnBatchNumberAheadOfTheFormatLine) {
  NotaEnviavel(101, 7001);
  const std::string log = Envia();
  NotaEnviavel(102, 7002);
  Envia();
  const auto lotes = Lotes();
  ASSERT_EQ(lotes.size(), 2u);
  // Takes what stands before the first note: "NumLote=", the number, a line break and
  // "Formato=tx2". The cut comes at the break before INCLUIR, so that break is left out.
  const std::string primeiro = lotes[0].substr(0, lotes[0].find("\r\nINCLUIR"));
  const std::string segundo = lotes[1].substr(0, lotes[1].find("\r\nINCLUIR"));
  EXPECT_EQ(primeiro.rfind("NumLote=", 0), 0u) << primeiro;
  EXPECT_EQ(primeiro.substr(primeiro.find("\r\n")), "\r\nFormato=tx2");
  EXPECT_NE(primeiro, segundo) << "two sends, two batch numbers";
  const std::string consulta = servico->last("/ManagerAPIWeb/nfe/consulta").query;
  // The last query belongs to the second send, hence segundo. "NumLote=" has 8 characters, so the
  // number runs from position 8 to the line break; the filter must name exactly that batch.
  EXPECT_EQ(consulta.substr(consulta.find("&Visao=")),
            "&Visao=TspdNFe&Filtro=lote=" + segundo.substr(8, segundo.find("\r\n") - 8));
  for (int id : {101, 102}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Coluna(id, "SITUACAO"), "A");
    EXPECT_EQ(Coluna(id, "PROTOCOLO").size(), 15u);
    EXPECT_NE(Coluna(id, "DATA_AUTORIZACAO"), "(null)");
    const std::string xml = Coluna(id, "ARQUIVO_NFE");
    EXPECT_EQ(xml.rfind("<nfeProc", 0), 0u) << xml.substr(0, 40);
    // "</nfeProc>" has 10 characters, so together with the check above the stored XML starts and
    // ends with that element, with nothing of the line's other fields around it.
    EXPECT_EQ(xml.substr(xml.size() - 10), "</nfeProc>");
  }
  EXPECT_EQ(servico->count("/ManagerAPIWeb/nfe/xml"), 0) << "the lines carried the XML";
  EXPECT_EQ(vermelhas_, 0) << log;
}

TEST_F(EnvioServico, EachNoteTakesTheSituationItsLineTells) {
  struct Caso {
    int id;
    const char* resposta;
    const char* situacao;
  } const casos[] = {
      {101, "autorizada", "A"},
      {102, "denegada", "G"},
      {103, "rejeitada", "D"},     // discarded at the service, typed again
      {104, "pendente", "P"},      // "RECEBIDA" without "AUTORIZADO": nothing applies
      {105, "duplicidade", "P"},   // "REJEITADA" with "Duplicidade" in the reason
  };
  std::vector<std::string> roteiro;
  for (const Caso& c : casos) {
    // Numbers follow the ids, 7101 to 7105. Notes and answers are added in the same turn, so the
    // script's order agrees with the notes' order.
    NotaEnviavel(c.id, 7000 + c.id);
    roteiro.push_back(c.resposta);
  }
  // Marked for FS-DA earlier: the text goes in the normal form, the note keeps its mark until it is typed again.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 5, JUSTIFICATIVA_CONTINGENCIA = 'x' WHERE ID_NOTA_FISCAL = 103");
  servico->setRoteiroNFe(roteiro);
  const std::string log = Envia();
  // Read once the single batch is done: five notes with five different answers must each get their
  // own letter, and none may take its neighbour's.
  for (const Caso& c : casos) EXPECT_EQ(Coluna(c.id, "SITUACAO"), c.situacao) << c.resposta << "\n" << log;
  EXPECT_EQ(Coluna(103, "FORMA_EMISSAO"), "1") << "typing again resets the emission form";
  // Just note 103 is discarded. Note 105 is also refused, but as a duplicate it stays in
  // processing, and its record at the service must be left alone.
  EXPECT_EQ(servico->count("/ManagerAPIWeb/nfe/descarta"), 1);
  EXPECT_EQ(servico->last("/ManagerAPIWeb/nfe/descarta").fields["chaveNota"], ChaveDe(103));
  EXPECT_EQ(Lotes().size(), 1u) << "one batch for all";
}

TEST_F(EnvioServico, AnAuthorisedLineWithoutXmlHasItFetchedByKeyAndAFailedFetchStoresNothing) {
  NotaEnviavel(101, 7001);
  servico->setRoteiroNFe({"semxml"});
  Envia();
  EXPECT_EQ(Coluna(101, "SITUACAO"), "A");
  // The fetch goes by the note's key, because the line that told of the authorisation held no XML
  // to store.
  EXPECT_EQ(servico->last("/ManagerAPIWeb/nfe/xml").params["ChaveNota"], ChaveDe(101));
  EXPECT_EQ(Coluna(101, "ARQUIVO_NFE").rfind("<nfeProc", 0), 0u);

  NotaEnviavel(102, 7002);
  servico->setRoteiroNFe({"semxml"});
  // The send and the query still work; just the fetch of the XML answers with an error.
  servico->setErro("/ManagerAPIWeb/nfe/xml", "EspdManNFeHandleNotFoundException", "Nota não encontrada");
  const std::string log = Envia();
  // The authorisation stands by itself: a failed fetch must neither hold the note back nor undo
  // its situation.
  EXPECT_EQ(Coluna(102, "SITUACAO"), "A") << log;
  EXPECT_EQ(Coluna(102, "ARQUIVO_NFE"), "(null)") << "no blanks in place of the XML";
  EXPECT_NE(log.find(" Falha ao obter o XML da NFe!"), std::string::npos) << log;
  EXPECT_NE(log.find("EspdManNFeHandleNotFoundException Nota não encontrada"), std::string::npos) << log;
  EXPECT_EQ(vermelhas_, 2) << log;  // the message spans two lines
}

TEST_F(EnvioServico, WhileTheServiceNumbersNFeItselfNothingIsPosted) {
  NotaEnviavel(101, 7001);
  servico->setNumeroAutomatico("nfe", true);
  const std::string log = Envia();
  EXPECT_EQ(servico->count(kEnvia), 0);
  // No text was even built, so the check on the service's numbering comes ahead of the building
  // and not just ahead of the post.
  EXPECT_EQ(montagens_, 0);
  EXPECT_EQ(Coluna(101, "SITUACAO"), "D");
  EXPECT_NE(log.find("Atenção! Operação não permitida!"), std::string::npos) << log;
  EXPECT_NE(log.find("automática ativa no ManagerEdoc."), std::string::npos) << log;
  // The refusal rests on a question to the service, and this is the query that asks for its
  // setting.
  EXPECT_EQ(servico->last("/ManagerAPIWeb/nfe/modo").query, "GetConfig=1");
}

TEST_F(EnvioServico, WithoutProcessControlTheSendIsRefusedBeforeAnythingRuns) {
  NotaEnviavel(101, 7001);
  Envia([&](TF_eDoc* f) {
    // Set on the form in the hook, after it was created and right before the click, so the click
    // itself has to look at the flag.
    f->FSemControle = true;
    messages->ExpectDlg("Atenção! \"Não poder ser efetuado o Envio do Documento Fiscal\"! Processo sem Controle.",
                        ui::mtWarning, ui::mbOK);
  });
  messages->VerifyDone();
  EXPECT_EQ(servico->count(kEnvia), 0);
  EXPECT_EQ(Coluna(101, "SITUACAO"), "D");
}

TEST_F(EnvioServico, ATextTheEngineCannotConvertComesBackAsTheServicesError) {
  NotaEnviavel(101, 7001);
  textos_[101] = fiscal::test::replaceLine(textos_[101], "versao_A02=", "versao_A02=3.10");
  const std::string log = Envia();
  EXPECT_NE(log.find("EspdManNFeConverterException"), std::string::npos) << log;
  EXPECT_NE(log.find("Leiaute 3.10"), std::string::npos) << log;
  // The native manager leaves a note with this same fault in typing, since it converts before
  // sending. Here the conversion happens at the service, after the post, so the note stays in
  // processing.
  EXPECT_EQ(Coluna(101, "SITUACAO"), "P") << "left for the resolution";
  // The error came instead of an accepted batch, so there are no lines to ask for.
  EXPECT_EQ(servico->count("/ManagerAPIWeb/nfe/consulta"), 0);
}

TEST_F(EnvioServico, AnEpecRegistrationIsDiscardedAndSentAgainAlone) {
  NotaEnviavel(101, 7001, 4);
  servico->setRoteiroNFe({"contingencia"});
  const std::string log = Envia([](TF_eDoc* f) {
    const auto modos = f->comboModo->Items();
    // The mode is looked up by its caption, so its place in the list does not matter. If it were
    // absent the selection would stay as it was, and the check for two batches would tell.
    for (int i = 0; i < static_cast<int>(modos.size()); ++i)
      if (modos[static_cast<size_t>(i)] == "EPEC") f->comboModo->SetItemIndex(i);
    f->ComboBoxMotivoContingencia->SetText("SEFAZ FORA DO AR");
  });
  const auto lotes = Lotes();
  // The first post registers the note in contingency; the second sends it alone, after the one
  // discard checked below.
  ASSERT_EQ(lotes.size(), 2u) << log;
  // "ignorarmodo=true" has 16 characters, so this is the very end of the second text: the flag
  // that lets the single send go past the contingency mode.
  EXPECT_EQ(lotes[1].substr(lotes[1].size() - 16), "ignorarmodo=true");
  EXPECT_EQ(servico->count("/ManagerAPIWeb/nfe/descarta"), 1);
  EXPECT_EQ(Coluna(101, "SITUACAO"), "A") << log;
  EXPECT_NE(log.find("Envio NFe..."), std::string::npos) << log;
}

TEST_F(EnvioServico, TheBatchKeyIsReadBetweenPipesWhileTheFieldsAreCutAtTheDelimiter) {
  // With ";" as the company's delimiter the batch lines carry no "|": no line
  // names a note, so each stays in processing for the resolution.
  Sql("UPDATE TALVO_NFE.PARAMETROS SET EDOC_DELIMITADOR = ';'");
  // Company parameter and service have to change together, or the desk would cut the lines at a
  // character the service does not write.
  servico->setDelimitador(";");
  NotaEnviavel(101, 7001);
  Envia();
  EXPECT_EQ(servico->count(kEnvia), 1);
  EXPECT_EQ(Coluna(101, "SITUACAO"), "P");
  EXPECT_EQ(Coluna(101, "PROTOCOLO"), "(null)");

  // A line read on its own (a query by key) is cut at the delimiter: "|" is
  // then an ordinary character of a field.
  auto* f = Servico();
  // This form has not sent anything, so its connection is set up by hand for company 1 before a
  // line is read with it.
  f->Conexao.ConfiguraConexaoManager(1, {}, "");
  TRetornoManager r;
  const std::string chave = ChaveDe(101);
  // Cut at ";" the fields are the protocol, the key, 100, "Autorizado|o uso" and AUTORIZADA, which
  // becomes A. A cut at "|" would break the reason in two and shift the fields after it.
  f->LeRetornoLinhaManager("135260000000001;" + chave + ";100;Autorizado|o uso;AUTORIZADA;0;;;18/12/2026;7001;1;",
                           r, 101);
  EXPECT_EQ(r.protocolo, "135260000000001");
  EXPECT_EQ(r.chaveAcesso, chave);
  EXPECT_EQ(r.codigoRetorno, "100");
  EXPECT_EQ(r.descricaoRetorno, "Autorizado|o uso");
  EXPECT_EQ(r.situacao, "A");

  // Back on "|": the same batch line names its note.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 101");
  Sql("UPDATE TALVO_NFE.PARAMETROS SET EDOC_DELIMITADOR = '|'");
  servico->setDelimitador("|");
  // Note 101 was set to A by hand above, so this send has 102 as its one note still to go.
  NotaEnviavel(102, 7002);
  Envia();
  EXPECT_EQ(Coluna(102, "SITUACAO"), "A");
}

TEST_F(EnvioServico, BeforeTheStatusWasReadTheServiceNamesTheEnvironment) {
  NotaEnviavel(101, 7001);
  // The count is taken inside the hook, so status calls made while the page was opening are left
  // out and just those of the click are compared.
  int antes = 0;
  Envia([&](TF_eDoc* f) {
    f->lblAmbiente->SetCaption("Homologação");
    antes = servico->count("/ManagerAPIWeb/nfce/status");
  });
  EXPECT_EQ(servico->count("/ManagerAPIWeb/nfce/status"), antes) << "the label's environment is used";
  EXPECT_EQ(ambiente_, "Homologação");

  NotaEnviavel(102, 7002);
  Envia([&](TF_eDoc* f) {
    f->lblAmbiente->SetCaption("");
    antes = servico->count("/ManagerAPIWeb/nfce/status");
  });
  EXPECT_EQ(servico->count("/ManagerAPIWeb/nfce/status"), antes + 1);
  // The two halves differ in the text as well: the label gave "Homologação", while the service's
  // answer gives "2 - Homologação", which shows where the name came from.
  EXPECT_EQ(ambiente_, "2 - Homologação");
  EXPECT_EQ(Coluna(102, "SITUACAO"), "A");
}

// The reason can outweigh the word: AUTORIZADA with "Lote em processamento" gives P, and REJEITADA
// gives D for a schema failure but P for a duplicate. The flags matter too: the late-date refusal
// is D, yet P when mdfe is true. A word that no rule covers comes back whole, as REGISTRADA does,
// so a caller cannot count on getting one letter.
TEST(LinhaManager, TheStateWordAndTheReasonGiveTheLetter) {
  struct Caso {
    const char* palavra;
    const char* motivo;
    bool epec;
    bool mdfe;
    const char* letra;
  } const casos[] = {
      {"ENCERRADA", "Encerramento homologado", false, true, "E"},
      {"Autorizada", "Autorizado o uso da NF-e", false, false, "A"},
      {"CANCELADA", "Cancelamento homologado", false, false, "C"},
      {"DENEGADA", "Uso Denegado", false, false, "G"},
      {"REJEITADA", "Rejeição: Falha no Schema XML", false, false, "D"},
      {"INUTILIZADA", "Inutilização homologada", false, false, "D"},
      {"REJEITADA", "Rejeição: NF-e já está autorizada", true, false, "P"},
      {"REJEITADA", "NF-e AUTORIZADO anteriormente", false, false, "P"},
      {"RECEBIDA", "EPEC recebido", true, false, "P"},
      {"RECEBIDA", "Lote recebido com sucesso", false, false, "RECEBIDA"},
      {"REJEITADA", "Rejeição: Duplicidade de NF-e", false, false, "P"},
      {"AUTORIZADA", "Lote em processamento", false, false, "P"},
      {"REJEITADA", "Rejeição: Uso indevido", false, false, "P"},
      {"REJEITADA", "Rejeição: data de emissão posterior a data/hora de recebimento", false, false, "D"},
      {"REJEITADA", "Rejeição: data de emissão posterior a data/hora de recebimento", false, true, "P"},
      {"REGISTRADA", "Evento registrado", false, false, "REGISTRADA"},
  };
  // Word and reason are printed on failure because several rows share the same word and would
  // otherwise look alike.
  for (const Caso& c : casos)
    EXPECT_EQ(SituacaoPalavraManager(c.palavra, c.motivo, c.epec, c.mdfe), c.letra) << c.palavra << " / " << c.motivo;
}

}  // namespace
}  // namespace edoc::test
