// The NFS-e page through the document-manager service: the RPS text in its
// two layouts, the batch and its reply lines (the "already exists" line
// settled by the consult by RPS number and series, the others through the key
// dialog and the consult by handle), the resolve in two attempts, the discard
// and the consult reply read by the names of the fields asked for.
#include <gtest/gtest.h>

#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDocSetaChaveNFSe.h"
#include "edoc/U_eDoc_NFSeTx2.h"
#include "edoc/tests/eDocFrameTestSupport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"

namespace edoc::test {
namespace {

// Service invoices are seeded in the database, then either turned into text directly or handled
// through the page by clicking its buttons while it is open. A scripted service answers the
// requests, and the tests compare what was sent, the situation stored for the invoice and the
// progress log. Situations move between D, P, A and C, and the starting one decides what a test
// can exercise. Handlers and dialog answers must be registered before the page opens, since the
// clicks run inside that call.
class NFSeTeste : public ManagerScreenTest {
protected:
  void SetUp() override {
    ManagerScreenTest::SetUp();
    ServicoNoAr();
    servico->setVencimentoCertificado("nfse", "31/12/2099 23:59:59");
    // The registration 778899 is expected in the text only after the environment is switched to
    // production; until then a fixed number takes its place.
    Sql("UPDATE TALVO_FIS.EMPRESA SET CODIGO_MUNICIPIO = 5002704, INSCRICAO_MUNICIPAL = '778899'");
  }
  // A service invoice with one service item and `titulos` receivable titles.
  void NotaServico(int id, int numero, const std::string& situacao, int titulos) {
    Nota(id, 10, numero, situacao);
    // The recipient's CNPJ is stored with punctuation on purpose: the text must carry the bare
    // digits 44555666000177.
    Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET ESPECIE = 'NFSE', CNPJ_CPF_DEST = '44.555.666/0001-77',"
        " LOGRADOURO_DEST = 'Rua das Flores', NUMERO_DEST = '12', MUNICIPIO_DEST = 'Campo Grande',"
        " UF_DEST = 'MS' WHERE ID_NOTA_FISCAL = :id",
        {{"id", id}});
    Sql("UPDATE TALVO_MAT.NOTA_SAIDA SET CODIGO_ATIVIDADE_SERVICO = '1401' WHERE SEQUENCIAL_NOTA_SAIDA = :id",
        {{"id", id}});
    // The amounts are chosen so that the taxes can be checked by hand: 2 x 750.25 = 1500.50, of
    // which 0.65 % is 9.75 after rounding and 10 % is 150.05.
    Sql("INSERT INTO TALVO_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA_FISCAL, ID_NOTA_FISCAL, NUMERO_ITEM, DESCRICAO,"
        " QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, ALIQUOTA_ISS, ALIQUOTA_PIS, ALIQUOTA_INSS, CFOP)"
        " VALUES (:i, :id, 1, 'Manutenção de câmara fria', 2, 750.25, 1500.5, 5, 0.65, 10, '1401')",
        {{"i", id * 10}, {"id", id}});
    // Title keys are id * 100 + t, so invoice 102 with two titles owns 10201 and 10202, each worth
    // 750.25. Due dates count days from 30/12/1899: 46031 is 09/01/2026 and 46032 the day after.
    for (int t = 1; t <= titulos; ++t) {
      Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO,"
          " DATA_VENCIMENTO, VALOR) VALUES (:s, 1, :n, :v, :valor)",
          {{"s", id * 100 + t}, {"n", std::to_string(numero) + "/" + std::to_string(t)}, {"v", 46030.0 + t},
           {"valor", 1500.5 / titulos}});
      Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA)"
          " VALUES (:s, :id)",
          {{"s", id * 100 + t}, {"id", id}});
    }
    // Key 5 is the list gerenciarNFSe(5) opens, so each invoice made here appears on the page
    // until its row is deleted.
    Sql("INSERT INTO TALVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (5, :id)", {{"id", id}});
  }
  // Builds the text without the page. The city is read from the company on each call, so a test
  // changes the layout by updating CIDADE and calling this again. The build also stores the text
  // with the invoice, replacing the earlier one.
  std::string Texto(int id) {
    TNFe nfe;
    nfe.id_nota = id;
    OpcoesTx2NFSe opcoes;
    opcoes.cidade = session->QueryValue("SELECT CIDADE FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1").AsString();
    MontaTx2NFSe(nfe, opcoes);
    std::string s;
    for (const std::string& l : nfe.NFe) s += l + "\n";
    return s;
  }
  std::string Situacao(int id) {
    return session->QueryValue("SELECT SITUACAO FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id", {{"id", id}})
        .AsString();
  }
  // The NFS-e page of the service screen opened on key 5; `acao` runs on it; the log's text.
  std::string NaPagina(const std::function<void(TF_eDoc_Frame*)>& acao) {
    // The handler captures the local log by reference, which works because gerenciarNFSe returns
    // only after the page has closed. The log is copied inside the handler, after the action, and
    // mrCancel then closes the page.
    auto* f = Servico();
    std::string log;
    dialogs->On(f->ClassName(), [&](ui::Form&) {
      acao(f);
      for (const std::string& l : f->RichProgresso->Lines()) log += l + "\n";
      return ui::mrCancel;
    });
    f->gerenciarNFSe(5);
    return log;
  }
  // Finds the first line that starts with the key. The leading line break keeps a key from
  // matching the tail of a longer name, and also means the very first line is never found. An
  // absent key gives "(none)", so it can be told from a field that is present but empty.
  static std::string Campo(const std::string& texto, const std::string& chave) {
    const size_t a = texto.find("\n" + chave + "=");
    if (a == std::string::npos) return "(none)";
    const size_t b = a + chave.size() + 2;
    return texto.substr(b, texto.find('\n', b) - b);
  }
  // A consult reply in the order of the fields asked for.
  static std::string Consulta(const std::string& protocolo, int id, const std::string& situacao,
                              const std::string& rps) {
    // Eleven fields in all; the empty ones are the cancellation date and the cancellation
    // protocol. The series is fixed at 1, as in the filters the tests expect.
    return protocolo + "|" + std::to_string(id) + "|Motivo " + situacao + "|" + situacao +
           "|S|tomador@exemplo.com.br||19/12/2026 10:00:00|" + rps + "|1|";
  }
};

TEST_F(NFSeTeste, TotalsAndWithholdingsAreTheDecimalResults) {
  // Three titles of 0,10 are 0,30 and 5 % of 20,30 is 1,015, rounded away from zero to 1,02:
  // neither the cents a binary sum leaves nor the rounding of a binary product.
  NotaServico(103, 9003, "D", 3);
  // The three titles of invoice 103 have the keys 103 * 100 + 1 to 3; their original values, a
  // third of 1500.50 each, are replaced.
  Sql("UPDATE TALVO_FIN.TITULO_RECEBER SET VALOR = 0.1 WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 10301 AND 10303");
  Sql("UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET VALOR_TOTAL = 20.3, ALIQUOTA_INSS = 5 WHERE ID_NOTA_FISCAL = 103");
  const std::string texto = Texto(103);
  EXPECT_EQ(Campo(texto, "ValorInss"), "1.02");
  // rfind with position 0 tests for a prefix, so the rest of the field may vary. With several
  // titles the general layout gives their sum and the number of the third one.
  EXPECT_EQ(Campo(texto, "dadosimpressao").rfind("NumeroFatura=9003/3|ValorTotalLiquido=0.30|", 0), 0u)
      << Campo(texto, "dadosimpressao");
}

TEST_F(NFSeTeste, TheRpsTextInTheGeneralLayoutAndInTalmiros) {
  NotaServico(101, 9001, "D", 1);
  NotaServico(102, 9002, "D", 2);
  const std::string geral = Texto(101);
  EXPECT_EQ(geral.substr(0, 11), "INCLUIRRPS\n");
  EXPECT_EQ(Campo(geral, "NumeroRps"), "9001");
  // Nothing in the fixture selects production, so the fixed number appears here and not the
  // company's own.
  EXPECT_EQ(Campo(geral, "InscricaoMunicipalPrestador"), "555555") << "homologation";
  EXPECT_EQ(Campo(geral, "CodigoTributacaoMunicipio"), "1401");
  EXPECT_EQ(Campo(geral, "ValorPis"), "9.75");
  EXPECT_EQ(Campo(geral, "ValorInss"), "150.05");
  EXPECT_EQ(Campo(geral, "AliquotaISS"), "5.00");
  EXPECT_EQ(Campo(geral, "CpfCnpjTomador"), "44555666000177");
  EXPECT_EQ(Campo(geral, "idIntegracao"), "101");
  EXPECT_EQ(Campo(geral, "dadosimpressao").rfind(
                "NumeroFatura=9001/1|ValorTotalLiquido=1500.50|DataVencimentoFatura=09/01/2026|PrestacaoServ=xxxxx"
                "|ValorExtenso=",
                0),
            0u)
      << Campo(geral, "dadosimpressao");
  EXPECT_NE(Campo(geral, "dadosimpressao").find("|Observacao="), std::string::npos);
  EXPECT_EQ(geral.find("INCLUIRFATURA"), std::string::npos);
  EXPECT_EQ(geral.substr(geral.size() - 10), "SALVARRPS\n");

  Sql("UPDATE TALVO_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1");
  EXPECT_EQ(Campo(Texto(101), "InscricaoMunicipalPrestador"), "778899") << "production";

  // From here on both invoices are built in the city's own layout, including 101, which was built
  // in the general one above.
  Sql("UPDATE TALVO_FIS.EMPRESA SET CIDADE = 'TALMIRO'");
  const std::string talmiro = Texto(102);
  EXPECT_EQ(Campo(talmiro, "Numerort"), "9002");
  EXPECT_EQ(Campo(talmiro, "NumeroRps"), "(none)");
  EXPECT_EQ(Campo(talmiro, "TributadoNoMunicipio"), "True");
  const size_t salva = talmiro.find("SALVARRPS\n");
  ASSERT_NE(salva, std::string::npos);
  // Compares everything after the RPS block at once, which fixes the order: one FATURA block per
  // title by number, then the service. Quantity and unit price carry four decimals, the rate and
  // the title values two.
  EXPECT_EQ(talmiro.substr(salva),
            "SALVARRPS\nINCLUIRFATURA\nNumFatura=9002/1\nVencimentoFatura=09/01/2026\nValorFatura=750.25\n"
            "SALVARFATURA\nINCLUIRFATURA\nNumFatura=9002/2\nVencimentoFatura=10/01/2026\nValorFatura=750.25\n"
            "SALVARFATURA\nINCLUIRSERVICO\nQuantidade=2.0000\nDescricao=Manutenção de câmara fria\n"
            "Codatividade=1401\nValorUnitario=750.2500\nAliquota=5.00\nImpostoRetido=False\nSALVARSERVICO\n");
  EXPECT_EQ(Texto(101).find("INCLUIRFATURA"), std::string::npos) << "one title: no FATURA block";
  // The stored text is that of the latest build, so it now holds Numerort, although the first
  // build of this invoice wrote NumeroRps.
  EXPECT_NE(session->QueryValue("SELECT ARQUIVO_TX2 FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 101")
                .AsString()
                .find("Numerort=9001"),
            std::string::npos)
      << "stored as the invoice's document text";
}

TEST_F(NFSeTeste, TheBatchRepliesAreSettledLineByLine) {
  NotaServico(101, 9001, "D", 1);
  NotaServico(102, 9002, "D", 1);
  // One reply line per invoice, each of a different kind: 9001 is refused as already held, 102 is
  // received under the handle H-77. The blank line at the end must not count as a third reply.
  servico->on("POST", "/ManagerAPIWeb/nfse/envia", [](const ManagerRequest&) {
    return std::string(
        "EspdManNFSeJaExiste: o RPS rps(9001) série(1) já existe no Manager\r\nH-77|102|RECEBIDA\r\n\r\n");
  });
  servico->on("POST", "/ManagerAPIWeb/nfse/resolve", [](const ManagerRequest&) { return std::string("OK"); });
  std::vector<std::string> consultas;
  servico->on("GET", "/ManagerAPIWeb/nfse/consulta", [&](const ManagerRequest& r) {
    consultas.push_back(r.query);
    if (r.query.find("nrps=9001") != std::string::npos) return Consulta("P-1", 101, "AUTORIZADA", "9001");
    if (r.query.find("handle=H-77") != std::string::npos) return Consulta("P-2", 102, "AUTORIZADA", "9002");
    return std::string("Nenhum registro");
  });
  std::vector<std::string> chaves;
  // The dialog is cancelled after its number is noted, and the invoice it was shown for still ends
  // authorised through the consult by handle.
  dialogs->On("TF_eDocSetaChaveNFSe", [&](ui::Form& form) {
    chaves.push_back(dynamic_cast<TF_eDocSetaChaveNFSe&>(form).edNFSe->Text());
    return ui::mrCancel;
  });
  const std::string log = NaPagina([](TF_eDoc_Frame* f) {
    // One digit per row, 1 meaning ticked: invoices in situation D are ticked when the page opens,
    // so the click sends both without any selecting.
    EXPECT_EQ(Marcas(f->Q_NFSe), "11");
    f->btnEnvia->Click();
  });
  const ManagerRequest envio = servico->last("/ManagerAPIWeb/nfse/envia");
  const std::string& lote = envio.fields.at("arquivo");
  // The header lines come before the first RPS and end in CR LF. The padrao line belongs to the
  // general layout and is missing in the Talmiro batch checked at the end.
  EXPECT_EQ(lote.substr(0, lote.find("INCLUIRRPS")), "formato=tx2\r\npadrao=TecnoNFSe\r\nnomecidade=Campo Grande\r\n");
  EXPECT_EQ(chaves, std::vector<std::string>{"9002"}) << "the already-existing RPS needs no key";
  ASSERT_EQ(consultas.size(), 2u);
  EXPECT_NE(consultas[0].find("&Visao=TspdNFSe&Filtro=cnpj=11222333000181+and+nrps=9001+and+serie=1"),
            std::string::npos)
      << consultas[0];
  EXPECT_EQ(consultas[1], "Campos=nprotocolo,idintegracao,motivo,situacao,envemail,email,dtCancelamento,"
                          "dtAutorizacao,nrps,serie,nprotcanc&visao=TspdNFSe&Filtro=handle=H-77");
  EXPECT_EQ(servico->last("/ManagerAPIWeb/nfse/resolve").body, "NomeCidade=TalmiroSP&Handle=H-77");
  EXPECT_EQ(Situacao(101), "A");
  EXPECT_EQ(Situacao(102), "A");
  EXPECT_EQ(session->QueryValue("SELECT PROTOCOLO FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 102").AsString(),
            "P-2");
  EXPECT_NE(log.find("NFSe 9001 adicionada ao lote."), std::string::npos) << log;
  EXPECT_NE(log.find("NFS-e: 9002"), std::string::npos) << log;

  Sql("UPDATE TALVO_FIS.EMPRESA SET CIDADE = 'TALMIRO'");
  // Both invoices ended authorised above; back in D they are ticked again and go into a second
  // batch.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'D'");
  NaPagina([](TF_eDoc_Frame* f) { f->btnEnvia->Click(); });
  const std::string talmiro = servico->last("/ManagerAPIWeb/nfse/envia").fields.at("arquivo");
  EXPECT_EQ(talmiro.substr(0, talmiro.find("INCLUIRRPS")), "formato=tx2\r\nnomecidade=TALMIRO\r\n");
}

// No reply is scripted here, so the fake's own behaviour is tested: it authorises a first batch
// and remembers each RPS it received.
TEST_F(NFSeTeste, TheServiceAuthorisesTheBatchAndAnswersASecondSendWithTheRpsItHolds) {
  NotaServico(101, 9001, "D", 1);
  dialogs->On("TF_eDocSetaChaveNFSe", [](ui::Form&) { return ui::mrCancel; });
  NaPagina([](TF_eDoc_Frame* f) { f->btnEnvia->Click(); });
  EXPECT_EQ(Situacao(101), "A");
  EXPECT_EQ(dialogs->Count("TF_eDocSetaChaveNFSe"), 1);
  // Only the database is reset. The service still holds RPS 9001, so the second send meets the
  // already-exists answer and must recover the authorisation by consult.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'D', PROTOCOLO = NULL");
  NaPagina([](TF_eDoc_Frame* f) { f->btnEnvia->Click(); });
  EXPECT_EQ(Situacao(101), "A") << "settled by the consult by RPS number and series";
  // The count runs over both sends, so 1 means the dialog appeared in the first one alone.
  EXPECT_EQ(dialogs->Count("TF_eDocSetaChaveNFSe"), 1) << "no key asked the second time";
}

TEST_F(NFSeTeste, ResolveTriesTwiceThenSendsTheInvoiceBackToTyping) {
  NotaServico(101, 9001, "P", 1);
  NotaServico(102, 9002, "P", 1);
  std::vector<std::string> consultas;
  servico->on("GET", "/ManagerAPIWeb/nfse/consulta", [&](const ManagerRequest& r) {
    consultas.push_back(r.query);
    // Only 102 is known by its integration id. Invoice 101 is found by neither filter, so the
    // three consults are two for 101 and one for 102.
    if (r.query.find("idintegracao=102") != std::string::npos) return Consulta("P-9", 102, "CANCELADA", "9002");
    return std::string("Nenhum registro encontrado");
  });
  const std::string log = NaPagina([](TF_eDoc_Frame* f) { f->btnResolve->Click(); });
  ASSERT_EQ(consultas.size(), 3u);
  EXPECT_NE(consultas[0].find("Filtro=idintegracao=101"), std::string::npos);
  EXPECT_NE(consultas[1].find("Visao=TspdNFSe&Filtro=cnpj=11222333000181+and+nrps=9001+and+serie=1"),
            std::string::npos);
  // An invoice the service doesn't know goes back to D so it can be sent again, while 102 takes
  // the cancelled situation the service reports.
  EXPECT_EQ(Situacao(101), "D");
  EXPECT_EQ(Situacao(102), "C");
  EXPECT_NE(log.find("Consultando segunda tentativa......\n  NFSe não localizada, envie-a novamente..."),
            std::string::npos)
      << log;
}

TEST_F(NFSeTeste, ARegisteredRpsIsDiscardedAndTypedAgainOrTheDiscardFailureIsLogged) {
  NotaServico(101, 9001, "P", 1);
  bool conhecida = true;
  servico->on("GET", "/ManagerAPIWeb/nfse/consulta", [&](const ManagerRequest& r) {
    // Two consults share this address: the one asking only for the handle, needed for the discard,
    // and the one asking for the situation. The flag is captured by reference, so changing it
    // later alters the answer without registering the handler again.
    if (r.query.find("Campos=handle") != std::string::npos)
      return conhecida ? std::string("H-5") : std::string("Nenhum registro");
    return Consulta("", 101, "REGISTRADA", "9001");
  });
  servico->on("POST", "/ManagerAPIWeb/nfse/descarta", [](const ManagerRequest&) { return std::string("OK"); });
  NaPagina([](TF_eDoc_Frame* f) { f->btnResolve->Click(); });
  EXPECT_EQ(servico->last("/ManagerAPIWeb/nfse/descarta").body, "NomeCidade=Talmiro&handle=H-5");
  EXPECT_EQ(Situacao(101), "D");

  // The situation still comes back as registered, but the handle lookup now finds nothing, so the
  // discard can't be requested.
  conhecida = false;
  // The first run left the invoice in D; it must be pending again for the second run to start from
  // the same point.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'P'");
  const std::string log = NaPagina([](TF_eDoc_Frame* f) { f->btnResolve->Click(); });
  EXPECT_NE(log.find("Problemas ao descartar NFse do Manager e-Doc!NFSe não encontrada no Manager e-Doc! CNPJ "
                     "11222333000181Código Integração: 101"),
            std::string::npos)
      << log;
  EXPECT_EQ(Situacao(101), "P") << "not typed again when the discard failed";
}

TEST_F(NFSeTeste, TheConsultReplyIsReadByTheNamesOfTheFieldsAskedFor) {
  // The reader is a method of the page, and the page refuses to open on an empty list, so one
  // invoice is needed although its data isn't checked.
  NotaServico(101, 9001, "P", 1);
  NaPagina([](TF_eDoc_Frame* f) {
    // Each of the eleven fields has a distinct value except the empty reason, so two swapped
    // positions would show up as a wrong member.
    const TRetornoManager r =
        f->LeRetornoNFSe("PROT-1|101||AUTORIZADA|S|a@b.com|20/12/2026 08:00:00|19/12/2026 10:00:00|9001|2|PC-3");
    EXPECT_EQ(r.protocolo, "PROT-1");
    EXPECT_EQ(r.id_documento, 101);
    EXPECT_EQ(r.situacao, "A");
    EXPECT_EQ(r.descricaoRetorno, "AUTORIZADA") << "an empty reason takes the situation";
    EXPECT_EQ(r.destinatariosEmail, "a@b.com");
    EXPECT_EQ(r.dataCancelamento, "20/12/2026 08:00:00");
    EXPECT_EQ(r.dataAutorizacao, "19/12/2026 10:00:00");
    EXPECT_EQ(r.numero_documento, "9001");
    EXPECT_EQ(r.serie_documento, "2");
    EXPECT_EQ(r.protocoloCancelamento, "PC-3");
    // These replies stop after the fourth field, so the reader must also cope with missing
    // trailing fields. Both words leave the invoice in D, whatever their letter case.
    for (const char* palavra : {"REGISTRADA", "Pendente"})
      EXPECT_EQ(f->LeRetornoNFSe(std::string("|101|x|") + palavra).situacao, "D") << palavra;
    ui::Application::ProcessMessages();
    ui::SaveReviewShot(f, "TF_eDoc_NFSe");
  });
}

TEST_F(NFSeTeste, AnEmptyListIsRefusedAndMailingNeedsAuthorisedInvoices) {
  messages->ExpectDlg("Nenhum documento eletrônico (Próprio) a ser gerenciado", ui::mtWarning, ui::mbOK);
  // Called directly and not through NaPagina, because no invoice is listed yet and the warning
  // takes the place of the page.
  Servico()->gerenciarNFSe(5);
  NotaServico(101, 9001, "A", 1);
  NotaServico(102, 9002, "P", 1);
  // Only the pending 9002 is named. One invoice that can't be mailed stops the whole request,
  // which the count of 0 confirms.
  messages->ExpectDlg("Para a(s) NFSe(s) 9002 selecionada(s) não é permitido envio de email! Somente é permitido "
                      "enviar e-mail de NFSes Autorizadas ou Canceladas! ",
                      ui::mtWarning, ui::mbOK);
  NaPagina([](TF_eDoc_Frame* f) { f->btnReenvia->Click(); });
  EXPECT_EQ(servico->count("/ManagerAPIWeb/nfse/email"), 0);

  // The authorised one alone goes to its recipient's billing address through the manager.
  Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 70 WHERE ID_NOTA_FISCAL = 101");
  Sql("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL)"
      " VALUES (1, 70, 'FA', 'financeiro@mercado.com.br')");
  servico->on("GET", "/ManagerAPIWeb/nfse/consulta", [](const ManagerRequest&) { return std::string("H-9"); });
  servico->on("POST", "/ManagerAPIWeb/nfse/email", [](const ManagerRequest&) { return std::string("OK,Enviado"); });
  messages->ExpectDlg("Deseja reenviar o email da NFS-e?", ui::mtConfirmation, ui::mbYesNo, ui::mrYes);
  // Takes the pending invoice off the list; otherwise ticking all would select it and bring the
  // same warning back.
  Sql("DELETE FROM TALVO.CLAUSULA_IN WHERE CHAVE = 5 AND NUMERO = 102");
  NaPagina([](TF_eDoc_Frame* f) {
    EXPECT_EQ(Marcas(f->Q_NFSe), "0") << "an authorised invoice is not ticked by itself";
    f->b_SelecionarTodos->Click();
    f->btnReenvia->Click();
    // The button must be usable again once the mailing is over.
    EXPECT_TRUE(f->btnReenvia->Enabled());
  });
  ASSERT_EQ(servico->count("/ManagerAPIWeb/nfse/email"), 1);
  // The service screen mails as the native one: the invoice's handle, the page's subject and text.
  const std::string corpo = servico->last("/ManagerAPIWeb/nfse/email").decodedBody;
  for (const char* campo : {"EmailTomador=financeiro@mercado.com.br", "Handle=H-9",
                            "Assunto=Envio de Nota de Serviço Eletronica - 9001",
                            "Texto=Segue em anexo o XML e o PDF da Nota de Servico Eletronica, numero documento: 9001"})
    EXPECT_NE(corpo.find(campo), std::string::npos) << campo << "\n" << corpo;
}

}  // namespace
}  // namespace edoc::test
