// The intake page of the documents the tax authority addressed to the company: the list (a CT-e's
// emitter, name and total read from its stored XML), the row colours, the kind of the ticked rows,
// ignoring a document, the manifestation at the fake tax authority with its history and log, the
// forced request of a missing XML and the import's refusals before the XML import form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "NotaEntradaFixture.h"
#include "purchases/tests/CamposDaChave.h"
#include "database/demo/DemoDocumentoCarregado.h"
#include "edoc/tests/FakeManagerService.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/FormatFloat.h"
#include "platform/fiscal/AccessKey.h"
#include "platform/fiscal/tests/FakeSefaz.h"
#include "platform/fiscal/tests/FiscalTestSupport.h"
#include "platform/net/Http.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Screenshot.h"
#include "purchases/U_HistoricoManifesto.h"
#include "purchases/U_ImportacaoXmlRaiz.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "purchases/U_Notas_Destinadas_Mde.h"

namespace nota_entrada_teste {
namespace {

namespace fs = std::filesystem;

// Qt::green is (0, 255, 0) and would not compare equal to this darker green.
const QColor kVerde(0, 128, 0);

// A CT-e the carrier 04252011000110 issued to the company, as the store keeps it.
std::string XmlCte(const std::string& chave, const char* nome, const char* valor) {
  // The name and the value go into the text unescaped, so a caller must pass valid XML content,
  // such as "&amp;" for an ampersand. The key appears in the Id attribute after the prefix "CTe".
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\""
                     " versao=\"4.00\"><CTe><infCte versao=\"4.00\" Id=\"CTe") +
         chave + "\">" + compras_teste::IdeDaChave(chave, false) + "<emit><CNPJ>04252011000110</CNPJ><xNome>" + nome +
         "</xNome></emit><vPrest><vTPrest>" + valor +
         "</vTPrest></vPrest></infCte></CTe></cteProc>";
}

// An NF-e of the layout, under its access key (the import refuses one without it; the manual load
// sends it to the document manager as it stands).
std::string XmlNfe(const char* versao, const std::string& chave) {
  // The version is written on both the root and infNFe, so "3.10" gives a document that agrees
  // with itself. An empty key leaves out the Id attribute. No authorisation protocol is added.
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\""
                     " versao=\"") +
         versao + "\"><NFe><infNFe versao=\"" + versao + "\"" + (chave.empty() ? "" : " Id=\"NFe" + chave + "\"") +
         ">" + compras_teste::CamposDaChave(chave) + "</infNFe></NFe></nfeProc>";
}

// The XML import form as the intake hands the document over: what it was given, and its reading.
struct ImportacaoGravada {
  // Two counters, because a refusal can come before the form is created or after it has read the
  // document but before it is shown.
  int criadas = 0, mostradas = 0;
  std::string xml, especieLida, chave, especie;
  // Copied from the form's fields when it is shown, so they hold what the page had assigned by
  // then.
  double empresa = 0, fornecedor = 0;
  // An input, not a recording: the emitter the false form reports after reading. A test changes it
  // to make the supplier lookup fail.
  std::string cnpjEmitente = "04252011000110";
  // Also an input: makes the reading throw, as an unreadable document would.
  bool falhaLeitura = false;
};

// Stands in for the XML import form: the page drives it through the same virtual calls, while the
// reading and the modal display are replaced by notes in the test's ImportacaoGravada.
class FormImportacaoFalsa : public TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo {
public:
  // The form keeps a reference, so the recording must outlive it. The test owns the recording
  // because it inspects it after the form is gone.
  explicit FormImportacaoFalsa(ImportacaoGravada& g) : g_(g) { ++g_.criadas; }
  void CarregaXML(const std::string& texto) override { g_.xml = texto; }
  void ExecutaWS(const std::string& especie) override {
    // Thrown before the kind and the emitter are set, so a failed reading leaves especieLida as it
    // was.
    if (g_.falhaLeitura) throw std::runtime_error("Documento ilegível");
    g_.especieLida = especie;
    // The page looks the supplier up from this field after the reading and before showing the
    // form, so it has to be set here and not in ShowModal.
    CNPJEmitente = g_.cnpjEmitente;
  }
  // Returns at once as if confirmed. The fields are copied here because the page fills them
  // between the reading and this call.
  int ShowModal() override {
    ++g_.mostradas;
    g_.chave = nChaveAcesso;
    g_.especie = nEspecie;
    g_.empresa = CodigoEmpresa;
    g_.fornecedor = codigo_fornecedor;
    return ui::mrOk;
  }

private:
  ImportacaoGravada& g_;
};

// Adds to the invoice fixture the documents received for the company, their manifestation history
// and their stored XML, plus a fake tax authority for the tests that ask for one through
// Autoridade.
class NotaEntradaImportaXml : public NotaEntradaFixture {
public:
  void TearDown() override {
    // The factory outlives the test, and the import test's factory captures a local by reference;
    // clearing it keeps a later test from calling into a dead recording.
    CriaImportacaoXmlV3() = nullptr;
    // sefaz_ is set only by Autoridade, which also sets this variable, so it tells whether there
    // is anything to undo. The base TearDown clears the password variable.
    if (sefaz_) unsetenv("TALVO_PASTA_CONFIGURACAO_EDOC");
    NotaEntradaFixture::TearDown();
  }

  // Defaults describe an authorised NF-e of company 1 issued today, neither downloaded nor
  // manifested. Tests name just the fields in which their document differs.
  struct Documento {
    int id;
    std::string chave;
    const char* especie = "NFE";
    const char* situacao = "AUTORIZADA";
    // Only the flag of the received row. The XML itself is stored apart by Xml, so a test that
    // wants a downloaded document sets both.
    const char* xml = "N";  // XML_DOWNLOAD
    const char* ciencia = "N";
    int empresa = 1;
    double emissao = 0;  // 0: today
    int ignorar = 0;
    const char* nome = "Agropecuária Boa Vista";
    // A db::Value rather than a double, so that a test can leave the total empty and show that it
    // is taken from the XML.
    db::Value valor = db::Value(150.25);
  };
  // Number, handle and sequence are derived from the id: id 1 gives 801, "H1" and "1001". The
  // number is thus not the one inside the key. The issue moment is noon of the chosen day, so a
  // period filter has to cope with a time of day.
  void Recebido(const Documento& d) {
    Sql("INSERT INTO TALVO_FIS.MDE_CONSULTARETORNO (CHAVE, ID_MDECONSULTARETORNO, CODIGO_EMPRESA, NNF, SERIE,"
        " CNPJ_EMITENTE, NOME_EMITENTE, DHEMI, VALOR_TOTAL, TIPO_CONSULTA, SITUACAO_NFE, HANDLE, NSU, XML_DOWNLOAD,"
        " CIENCIAOPERACAO_CONFIRMADA, IGNORAR_IMPORTACAO) VALUES (:k, :id, :e, :n, '1', '04252011000110', :nome, :d, :v,"
        " :t, :s, :h, :nsu, :x, :c, :i)",
        {{"k", d.chave}, {"id", d.id}, {"e", d.empresa}, {"n", 800 + d.id},
         {"nome", d.nome ? db::Value(d.nome) : db::Value()},
         db::Param{"d", db::Value((d.emissao ? d.emissao : hoje) + 0.5), true}, {"v", d.valor}, {"t", d.especie},
         {"s", d.situacao}, {"h", "H" + std::to_string(d.id)}, {"nsu", std::to_string(1000 + d.id)}, {"x", d.xml},
         {"c", d.ciencia}, {"i", d.ignorar}});
  }
  // The id is shifted by 9000, so 3 and 4 become 9003 and 9004. Two calls in quick succession can
  // store the same SYSDATE, so tests number the events of one key in their intended order. The
  // stored reply is the same authorised one whatever the event.
  void Evento(int id, const std::string& chave, const char* evento) {
    Sql("INSERT INTO TALVO_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, EVENTO, DATA_EVENTO,"
        " WEBSERVICE_RETORNO) VALUES (:i, :k, :e, SYSDATE, 'AUTORIZADA,135,Evento registrado')",
        {{"i", 9000 + id}, {"k", chave}, {"e", evento}});
  }
  // Inserts a row, so it is called once per key; the import test replaces a stored text with an
  // UPDATE instead.
  void Xml(const std::string& chave, const std::string& xml) {
    Sql("INSERT INTO TALVO_FIS.MDE_XMLNFE (CHAVE, ARQUIVO_XML) VALUES (:k, :x)", {{"k", chave}, {"x", xml}});
  }
  static std::string ChaveCte(int numero) {
    // The year and month are fixed at 2412, unlike Chave, which takes them from the issue date. A
    // CT-e row dated today therefore usually has a key of another month.
    return fiscal::buildAccessKey({"50", "2412", "04252011000110", "57", "1", std::to_string(numero), "1", "12345678"});
  }

  // The list on the intake page, searched.
  TF_Nota_Entrada_Novo* Pagina() {
    // The search runs here, so rows must be stored before this call. Anything inserted later
    // appears only after another click on btnLocaliza.
    Lista();
    lista->pgPrincipal->SetActivePage(lista->tsImportaXML);
    lista->btnLocaliza->Click();
    return lista;
  }
  db::Query& I() { return lista->Q_ImportaXML; }
  // Besides telling whether the key is listed, this moves the cursor, and the page's buttons and
  // cell actions work on the row the cursor is on.
  bool Vai(const std::string& chave) { return I().Locate("CHAVE", {db::Value(chave)}); }
  std::vector<std::string> Log() const { return lista->redtResultado->Lines(); }
  // Matches a whole line anywhere in the log; tests that care about position compare Log() itself
  // or its last line.
  bool NoLog(const std::string& linha) const {
    for (const std::string& l : Log())
      if (l == linha) return true;
    return false;
  }
  void Marca(const std::string& chave) {
    // A failed ASSERT leaves this helper only, and the calling test goes on with its row unticked.
    // The key in the message tells which row was missing.
    ASSERT_TRUE(Vai(chave)) << chave;
    // RecNo counts from 1 and the grid's records from 0. This toggles, so a second call on the
    // same row unticks it.
    lista->view_ImportaXML->ToggleCheckBox(I().RecNo() - 1, lista->view_ImportaXMLMARCA);
  }

  // The fake tax authority (own state and national environment) and the company's engines' settings.
  void Autoridade() {
    using namespace fiscal::test;
    const auto& pki = TestPki::get();
    // The folder carries the running test's name, so tests do not share configuration or log
    // files.
    dir_ = scratchDir(std::string("intake_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The fake is started before the configuration is written, because the addresses in the files
    // come from its url().
    sefaz_ = std::make_unique<FakeSefaz>(schemaDir(), pki.serverCert(), pki.serverKey(), pki.ca());
    // Certificate, authority, password and log settings used by both engines. Ambiente=2 goes with
    // the sections below, whose names end in _2.
    const std::string comum = "Ambiente=2\nCaminhoCertificado=" + pki.clientPfx() + "\nSenhaCertificado=" + pki.password +
                              "\nCaminhoCA=" + pki.ca() + "\nDiretorioLog=" + (dir_ / "log").string() + "\n";
    std::string nfe = "[NFE]\nDiretorioEsquemas=" + schemaDir() + "\n" + comum + "[MS_2]\n";
    for (const char* s : {"NFeConsultaProtocolo4", "NFeRecepcaoEvento4", "NFeStatusServico4"})
      nfe += std::string(s) + "=" + sefaz_->url(s) + "\n";
    // The national section needs just the event service, and it points to the same fake as the
    // state's, so recipientEvents sees the events whichever of the two is used.
    nfe += "[AN_2]\nNFeRecepcaoEvento4=" + sefaz_->url("NFeRecepcaoEvento4") + "\n";
    writeText((dir_ / "nfeConfig.ini").string(), nfe);
    std::string cte = "[CTE]\nDiretorioXmlTomadorServico=" + (dir_ / "xml").string() + "\n" + comum + "[MS_2]\n";
    // The CT-e services have their own names and go in a file of their own, which is why the loop
    // is repeated instead of sharing one list.
    for (const char* s : {"CTeConsultaV4", "CTeRecepcaoEventoV4", "CTeStatusServicoV4"})
      cte += std::string(s) + "=" + sefaz_->url(s) + "\n";
    writeText((dir_ / "cteConfig.ini").string(), cte);
    // Set once both files exist, so an engine that follows the variable finds complete settings.
    setenv("TALVO_PASTA_CONFIGURACAO_EDOC", dir_.string().c_str(), 1);
    setenv("TALVO_XML_SENHA", "segredo", 1);
    Sql("INSERT INTO TALVO_NFE.PARAMETROS (CODIGO_EMPRESA, XML_HOST, XML_PORTA, XML_GRUPO, XML_USUARIO,"
        " EDOC_DELIMITADOR) VALUES (1, 'edoc.local', 8085, 'G1', 'compras', '|')");
  }

  // The manifestation dialog answered with an event and a justification.
  void Manifesta(const std::string& evento, const std::string& justificativa = "",
                 std::vector<std::string>* oferta = nullptr, bool* habilitada = nullptr) {
    // The lambda copies the event, the justification and the two pointers, so it does not depend
    // on this function's parameters. What the pointers refer to must still be alive when the
    // dialog opens.
    dialogs->On("TF_Notas_Destinadas_Mde", [=](ui::Form& f) {
      auto& d = static_cast<TF_Notas_Destinadas_Mde&>(f);
      if (oferta) *oferta = d.ComboBox1->Items();
      if (habilitada) *habilitada = d.ComboBox1->Enabled();
      const auto itens = d.ComboBox1->Items();
      // The event is chosen by its exact label. With no match the dialog keeps its own selection,
      // so a test can check the offered items through oferta.
      for (size_t i = 0; i < itens.size(); ++i)
        if (itens[i] == evento) d.ComboBox1->SetItemIndex(static_cast<int>(i));
      d.Memo2->SetText(justificativa);
      return ui::mrOk;
    });
    // The dialog opens inside this click, so its handler must already be registered.
    lista->b_mde->Click();
  }

  fs::path dir_;
  std::unique_ptr<fiscal::test::FakeSefaz> sefaz_;
};

// Thirteen documents are stored and nine expected: the one already entered, the ignored one,
// company 2's and the one 40 days old must not be listed. The rest of the test works on those nine
// rows in turn, so the order of its blocks matters.
TEST_F(NotaEntradaImportaXml, TheListItsColoursAndTheCteFieldsFromTheStoredXml) {
  const std::string pendente = Chave(811, 1, hoje), ciencia = Chave(812, 1, hoje), confirmada = Chave(813, 1, hoje),
                    desconhecida = Chave(814, 1, hoje), baixada = Chave(815, 1, hoje), cancelada = Chave(816, 1, hoje),
                    entrada = Chave(817, 1, hoje), ignorada = Chave(818, 1, hoje), outra = Chave(819, 1, hoje),
                    antiga = Chave(820, 1, hoje - 40), semRetorno = Chave(821, 1, hoje), cte = ChaveCte(901),
                    cteSemXml = ChaveCte(902);
  Recebido({.id = 1, .chave = pendente});
  // Manifested and acknowledged, still without XML: the magenta row.
  Recebido({.id = 2, .chave = ciencia, .ciencia = "S"});
  Evento(2, ciencia, "2");
  Recebido({.id = 3, .chave = confirmada, .ciencia = "S"});
  // The older event is "CC" and the newer "1"; the row must read "Sim/Confirmado" and be green,
  // which it gets from the second.
  Evento(3, confirmada, "CC");
  Evento(4, confirmada, "1");  // the latest event counts
  Recebido({.id = 4, .chave = desconhecida, .ciencia = "S"});
  Evento(5, desconhecida, "3");
  Recebido({.id = 5, .chave = baixada, .xml = "S", .ciencia = "S"});
  Evento(6, baixada, "2");
  // Written in lower case on purpose: the row must be struck out whatever the case of the stored
  // status.
  Recebido({.id = 6, .chave = cancelada, .situacao = "cancelada"});
  Recebido({.id = 7, .chave = entrada});
  Insere({.seq = 50, .numero = 817, .chave = entrada});  // entered already: left out
  Recebido({.id = 8, .chave = ignorada, .ignorar = 1});
  Recebido({.id = 9, .chave = outra, .empresa = 2});
  // Outside the period the page opens with, so it is absent from the first list and found at the
  // end by its key.
  Recebido({.id = 10, .chave = antiga, .emissao = hoje - 40});
  Recebido({.id = 11, .chave = semRetorno, .ciencia = "N", .nome = nullptr});
  Evento(7, semRetorno, "2");  // manifested but the receipt never acknowledged
  // Name and total are NULL in the row, so whatever the list shows for them has to come from the
  // XML stored on the next line.
  Recebido({.id = 12, .chave = cte, .especie = "CTE", .xml = "S", .nome = nullptr, .valor = db::Value()});
  Xml(cte, XmlCte(cte, "Transportes Ação &amp; Cia", "1234.50"));
  // The opposite case: no XML is stored, so the list has to fall back on the row's own name and
  // total.
  Recebido({.id = 13, .chave = cteSemXml, .especie = "CTE", .nome = "Transportadora do Retorno"});
  Pagina();

  // The expected rows run from id 13 down to id 1. They share one issue moment, so the later id
  // comes first.
  struct Linha {
    std::string chave;
    QColor cor;
    bool riscada;
    const char* mde;
  };
  // The CT-e downloaded before any manifestation matches no rule of the legend.
  const Linha linhas[] = {{cteSemXml, Qt::red, false, "Não"},   {cte, Qt::black, false, "Não"},
                          {semRetorno, Qt::red, false, "Sim"},  {cancelada, Qt::black, true, "Não"},
                          {baixada, Qt::blue, false, "Sim"},    {desconhecida, Qt::black, false, "Sim"},
                          {confirmada, kVerde, false, "Sim/Confirmado"}, {ciencia, Qt::magenta, false, "Sim"},
                          {pendente, Qt::red, false, "Não"}};
  // An ASSERT, because the loop indexes linhas by row and a longer list would read past its end.
  ASSERT_EQ(I().RecordCount(), static_cast<int>(std::size(linhas)));
  int linha = 0;
  for (I().First(); !I().Eof(); I().Next(), ++linha) {
    const Linha& l = linhas[linha];
    EXPECT_EQ(I().FieldByName("CHAVE").AsString(), l.chave) << linha;  // newest first
    // The record index counts from 0 and moves together with the cursor, so the font and the
    // fields compared belong to the same row.
    const auto fonte = lista->FonteImportaXML(ui::GridRecord(&I(), linha));
    EXPECT_EQ(fonte.cor, l.cor) << linha;
    EXPECT_EQ(fonte.riscada, l.riscada) << linha;
    EXPECT_EQ(I().FieldByName("MANIFESTO").AsString(), l.mde) << linha;
  }
  // The CT-e's emitter, name and total are its stored XML's; without XML the distribution's.
  ASSERT_TRUE(Vai(cte));
  EXPECT_EQ(I().FieldByName("CNPJ").AsString(), "04252011000110");
  // The stored text has "&amp;", so this also shows that the entity is decoded rather than the raw
  // text copied.
  EXPECT_EQ(I().FieldByName("NOMEEMITENTE").AsString(), "Transportes Ação & Cia");
  EXPECT_EQ(I().FieldByName("VALORTOTAL").AsFloat(), 1234.5);
  EXPECT_EQ(I().FieldByName("TEM_XML").AsString(), "Sim");
  ASSERT_TRUE(Vai(cteSemXml));
  EXPECT_EQ(I().FieldByName("NOMEEMITENTE").AsString(), "Transportadora do Retorno");
  EXPECT_EQ(I().FieldByName("VALORTOTAL").AsFloat(), 150.25);
  ASSERT_TRUE(Vai(semRetorno));
  EXPECT_EQ(I().FieldByName("NOMEEMITENTE").AsString(), "Agropecuária Boa Vista");  // the supplier's name
  ASSERT_TRUE(Vai(confirmada));
  EXPECT_EQ(I().FieldByName("MDEDESCRICAO").AsString(), "Confirmação da Operação");

  // The forced request is offered while the row has no XML.
  ASSERT_TRUE(Vai(baixada));
  // Moving the cursor is enough to switch the button: this row has XML_DOWNLOAD "S", the next one
  // "N".
  EXPECT_FALSE(lista->btnForcarDownloadXML->Enabled());
  ASSERT_TRUE(Vai(pendente));
  EXPECT_TRUE(lista->btnForcarDownloadXML->Enabled());

  // A CT-e ticked beside an NF-e is refused; "Selecionar Todos" ticks both, and the
  // manifestation then refuses the mixture instead of sending every key as the last row's kind.
  Marca(pendente);
  // Refused because an NF-e is already ticked. The checks below show that the new tick is taken
  // back and the earlier one stays.
  Marca(cte);
  EXPECT_TRUE(NoLog("Não é permitido selecionar NF-e e CTe simultaneamente!"));
  ASSERT_TRUE(Vai(cte));
  EXPECT_EQ(I().FieldByName("MARCA").AsFloat(), 0);
  ASSERT_TRUE(Vai(pendente));
  EXPECT_EQ(I().FieldByName("MARCA").AsFloat(), 1);
  lista->b_SelecionarTodos->Click();
  int marcadas = 0;
  for (I().First(); !I().Eof(); I().Next()) marcadas += I().FieldByName("MARCA").AsInteger();
  // All nine rows, the two CT-e included: ticking everything does not go through the check made
  // for a single tick.
  EXPECT_EQ(marcadas, 9);
  lista->redtResultado->Clear();
  // No dialog handler is registered in this test, so the log line must come from a check made
  // before the dialog opens.
  lista->b_mde->Click();  // no dialog: the kinds are mixed
  EXPECT_EQ(Log(), (std::vector<std::string>{"Não é permitido selecionar NF-e e CTe simultaneamente!"}));
  // With all nine ticked, inverting leaves none, which sets up the refusal of an empty selection.
  lista->b_InverterSelecao->Click();
  lista->redtResultado->Clear();
  lista->b_mde->Click();
  EXPECT_EQ(Log(), (std::vector<std::string>{"Nenhuma nota foi selecionada para Manifestar!"}));
  EXPECT_EQ(lista->redtResultado->LineColor(0), QColor(Qt::red));

  // A fixed size keeps the screenshot's layout the same between runs, and the pending messages are
  // processed before it is taken.
  lista->resize(1300, 760);
  ASSERT_TRUE(Vai(confirmada));
  ui::Application::ProcessMessages();
  EXPECT_FALSE(ui::SaveReviewShot(lista, "TF_Nota_Entrada_Novo-importacao-xml").empty());

  // Ignoring takes the row off the page; it is listed, and given back, with the box ticked.
  ASSERT_TRUE(Vai(pendente));
  // The question is queued first because it is asked inside the click. Answering yes both updates
  // the row in the database and takes it off the list.
  Espera("Deseja realmente marcar esse documento como \"Importação de XML ignorada\"?", ui::mrYes);
  lista->btnIgnorarImportacao->Click();
  EXPECT_FALSE(Vai(pendente));
  EXPECT_EQ(Conta("SELECT IGNORAR_IMPORTACAO FROM TALVO_FIS.MDE_CONSULTARETORNO WHERE ID_MDECONSULTARETORNO = 1"), 1);
  lista->cbExibiDocumentosImportacaoXmllgnorada->SetChecked(true);
  // The handler is called by hand after the box is set, so that the list is searched again with
  // the new state.
  lista->cbExibiDocumentosImportacaoXmllgnorada->OnClick(lista->cbExibiDocumentosImportacaoXmllgnorada);
  EXPECT_FALSE(lista->btnIgnorarImportacao->Visible());
  EXPECT_TRUE(lista->btnDesfazerIgnorarImportacao->Visible());
  // One was stored as ignored from the start, the other was marked just above.
  EXPECT_EQ(I().RecordCount(), 2);  // the two ignored ones
  ASSERT_TRUE(Vai(pendente));
  // Answered no, the row must stay; the same click answered yes then removes it, since this view
  // lists only ignored documents.
  Espera("Deseja realmente desmarcar esse documento como \"Importação de XML ignorada\"?", ui::mrNo);
  lista->btnDesfazerIgnorarImportacao->Click();
  EXPECT_TRUE(Vai(pendente));
  Espera("Deseja realmente desmarcar esse documento como \"Importação de XML ignorada\"?", ui::mrYes);
  lista->btnDesfazerIgnorarImportacao->Click();
  EXPECT_FALSE(Vai(pendente));
  // Nothing is left in the queue, so all three questions were really asked.
  EXPECT_EQ(messages->Pending(), 0u);

  // A search by key ignores the period.
  lista->cbExibiDocumentosImportacaoXmllgnorada->SetChecked(false);
  // Item 1 searches by access key. The check box was changed without calling its handler, so it is
  // the click on btnLocaliza that applies both changes.
  lista->ComboCampo->SetItemIndex(1);
  lista->Word_Search->SetText(antiga);
  lista->btnLocaliza->Click();
  EXPECT_EQ(I().RecordCount(), 1);
  EXPECT_TRUE(Vai(antiga));
}

// The steps share one authority and one history: the repeated confirmation needs the first to have
// been accepted, and the count of events carries over from step to step.
TEST_F(NotaEntradaImportaXml, TheManifestationAtTheTaxAuthorityAndItsHistory) {
  Autoridade();
  const std::string k1 = Chave(831, 1, hoje), k2 = Chave(832, 1, hoje), k3 = Chave(833, 1, hoje),
                    cancelada = Chave(834, 1, hoje), cte = ChaveCte(931);
  // Ids 1 to 3 follow the keys, so k3 is the newest and comes first in the grid and in the log.
  for (int i = 0; i < 3; ++i) Recebido({.id = i + 1, .chave = std::vector<std::string>{k1, k2, k3}[i]});
  Recebido({.id = 4, .chave = cancelada});
  Recebido({.id = 5, .chave = cte, .especie = "CTE"});
  // The row itself is still stored as authorised; only the fake authority knows that the note is
  // cancelled, so the refusal has to come from its reply.
  sefaz_->knowDocument(cancelada, true);
  Pagina();

  // Three keys confirmed: three events at the authority, three history rows, the dialog without
  // "Desacordo" and with the company's time zone.
  for (const std::string& k : {k1, k2, k3}) Marca(k);
  std::vector<std::string> oferta;
  bool habilitada = false;
  std::string fuso;
  // The justification has seven characters, too few for an event that needs one. A confirmation
  // must drop it, neither sending it nor refusing it for its length.
  Manifesta("Confirmação da Operação", "não vai", &oferta, &habilitada);
  EXPECT_EQ(oferta.size(), 4u);
  EXPECT_TRUE(habilitada);
  auto eventos = sefaz_->recipientEvents();
  ASSERT_EQ(eventos.size(), 3u);
  for (const auto& e : eventos) {
    EXPECT_EQ(e.tpEvento, "210200");
    // The company is stored as 11.222.333/0001-81; the event must carry the digits alone.
    EXPECT_EQ(e.cnpj, "11222333000181");
    EXPECT_EQ(e.justificativa, "");  // a confirmation carries none
  }
  // A history row counts only with the authority's reply and a protocol, so a row written before
  // the answer would not satisfy this.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_NFE.HISTORICO_MANIFESTO WHERE EVENTO = '1' AND WEBSERVICE_RETORNO LIKE "
                  "'AUTORIZADA,135,%' AND PROTOCOLO IS NOT NULL"),
            3);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIS.MDE_CONSULTARETORNO WHERE CIENCIAOPERACAO_CONFIRMADA = 'S'"), 3);
  // The keys in the grid's order, newest first.
  EXPECT_EQ(Log(), (std::vector<std::string>{"Conectado no e-Doc (http://edoc.local:8085). CNPJ: 11222333000181",
                                             "Chave: " + k3, "Enviando MDe a Sefaz...", "Operação executada com sucesso!",
                                             "Chave: " + k2, "Enviando MDe a Sefaz...", "Operação executada com sucesso!",
                                             "Chave: " + k1, "Enviando MDe a Sefaz...",
                                             "Operação executada com sucesso!"}));
  EXPECT_EQ(lista->redtResultado->LineColor(3), kVerde);
  EXPECT_FALSE(lista->pbManifesto->Visible());

  // The replies as the log tells them: a repeated event, a cancelled note, a refusal before sending.
  lista->b_DesmarcarTodos->Click();
  // Ticks are cleared before each Marca because it toggles: a row left ticked from the previous
  // round would be unticked.
  Marca(k1);
  Manifesta("Confirmação da Operação");
  // A repeated event is told as already done and drawn in green like a success, not in red.
  EXPECT_EQ(Log().back(), "Essa operação já foi executada!");
  EXPECT_EQ(lista->redtResultado->LineColor(static_cast<int>(Log().size()) - 1), kVerde);
  lista->b_DesmarcarTodos->Click();
  Marca(cancelada);
  Manifesta("Conhecimento da Operação");
  // Status, code and text of the reply are logged as one line separated by commas.
  EXPECT_EQ(Log().back(), "REJEITADA,650,Rejeição: Evento de manifestação para NF-e cancelada");
  lista->b_DesmarcarTodos->Click();
  Marca(k2);
  Manifesta("Operação não realizada", "curta");
  // "curta" has 5 characters and the minimum is 15, so the refusal is raised before anything is
  // sent.
  EXPECT_EQ(Log().back(), "EXCEPTION,A justificativa da manifestação deve ter de 15 a 255 caracteres");
  EXPECT_EQ(lista->redtResultado->LineColor(static_cast<int>(Log().size()) - 1), QColor(Qt::red));
  // Still the three from the start: the repetition, the cancelled note and the short justification
  // added none.
  EXPECT_EQ(sefaz_->recipientEvents().size(), 3u);

  // A CT-e: the dialog offers the disagreement alone, and it is sent and recorded as one ("X").
  lista->b_DesmarcarTodos->Click();
  Marca(cte);
  // With 28 characters this text is within the limits of 15 and 255, so the event can be sent.
  Manifesta("Desacordo", "Frete cobrado em duplicidade", &oferta, &habilitada);
  // With a single event to offer, the choice is locked. The two outputs are reused here and
  // overwrite the values of the first dialog.
  EXPECT_FALSE(habilitada);
  eventos = sefaz_->recipientEvents();
  ASSERT_EQ(eventos.size(), 4u);
  EXPECT_EQ(eventos.back().tpEvento, "610110");
  EXPECT_EQ(eventos.back().justificativa, "Frete cobrado em duplicidade");
  EXPECT_EQ(Valor("SELECT EVENTO FROM TALVO_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = :k", {{"k", cte}}).AsString(),
            "X");
  EXPECT_EQ(Log().back(), "Operação executada com sucesso!");

  // The "MDe" cell opens the key's history, without "&Sincronizar".
  lista->btnLocaliza->Click();
  // The preceding search is needed for the cell to show the new events, as the MANIFESTO value is
  // read with the list.
  ASSERT_TRUE(Vai(k1));
  EXPECT_EQ(I().FieldByName("MANIFESTO").AsString(), "Sim/Confirmado");
  // Starting values that would fail the checks below, so the test also notices if the dialog never
  // opens.
  int eventosVistos = -1;
  bool sincroniza = true;
  dialogs->On("TF_HistoricoManifesto", [&](ui::Form& f) {
    auto& h = static_cast<TF_HistoricoManifesto&>(f);
    eventosVistos = h.Q_Historico.RecordCount();
    sincroniza = h.B_Grava->Visible();
    return ui::mrCancel;
  });
  lista->view_ImportaXMLMANIFESTO->OnButtonClick(lista->view_ImportaXMLMANIFESTO);
  EXPECT_EQ(eventosVistos, 2);  // the confirmation and its duplicate
  EXPECT_FALSE(sincroniza);
}

// Host and port alone are stored and Autoridade is not called, so the group, user, password and
// delimiter are all absent.
TEST_F(NotaEntradaImportaXml, MissingDocumentManagerSettingsAreNamed) {
  const std::string k = Chave(841, 1, hoje);
  Recebido({.id = 1, .chave = k});
  Sql("INSERT INTO TALVO_NFE.PARAMETROS (CODIGO_EMPRESA, XML_HOST, XML_PORTA) VALUES (1, 'https://edoc.local', 443)");
  Pagina();
  Marca(k);
  // Built by hand because the box's title is not checked here, while EsperaCaixa would require
  // one.
  ui::testing::ScriptedMessages::Expectation erro;  // the error dialog's box
  erro.kind = ui::MessageKind::MessageBox;
  erro.text = "Atenção! Host não configurado para CNPJ 11222333000181";
  messages->Expect(erro);
  lista->b_mde->Click();
  // The four settings are reported together in one attempt, not one at a time.
  EXPECT_EQ(Log(), (std::vector<std::string>{"Atenção! Grupo não configurado!", "Atenção! Usuario não configurado!",
                                             "Atenção! Senha não configurada!",
                                             "Atenção! Delimitador não configurado!"}));
  EXPECT_EQ(messages->Pending(), 0u);
  // The attempt stopped before sending, so no event may be recorded.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_NFE.HISTORICO_MANIFESTO"), 0);
  // A host with its scheme is used as it is.
  Sql("UPDATE TALVO_NFE.PARAMETROS SET XML_GRUPO = 'G', XML_USUARIO = 'u', EDOC_DELIMITADOR = ';'");
  setenv("TALVO_XML_SENHA", "senha-secreta", 1);
  // The connection settings are worked out before the dialog, so cancelling it is enough to check
  // them without sending anything.
  dialogs->On("TF_Notas_Destinadas_Mde", [](ui::Form&) { return ui::mrCancel; });
  lista->b_mde->Click();
  EXPECT_EQ(lista->ServerURL, "https://edoc.local:443");
  EXPECT_EQ(lista->e_delimitador, ";");
  for (const std::string& l : Log()) EXPECT_EQ(l.find("senha-secreta"), std::string::npos);  // never shown
}

// "Fazer carga do XML manualmente": the file picked goes, form-encoded, to the document manager's
// store with the company's identification and credentials; its reply is logged.
TEST_F(NotaEntradaImportaXml, TheManualLoadSendsTheFileToTheDocumentManager) {
  // A local service with its own port, which is why the settings below take the port as a
  // parameter.
  edoc::test::FakeManagerService edoc;
  edoc.setCredentials("compras", "segredo");
  setenv("TALVO_XML_SENHA", "segredo", 1);
  Sql("INSERT INTO TALVO_NFE.PARAMETROS (CODIGO_EMPRESA, XML_HOST, XML_PORTA, XML_GRUPO, XML_USUARIO,"
      " EDOC_DELIMITADOR) VALUES (1, '127.0.0.1', :p, 'G1', 'compras', '|')",
      {{"p", edoc.port()}});
  const fs::path pasta = fiscal::test::scratchDir("intake_manual");
  // The comment at the end holds characters that form encoding must escape. A plain "+" would
  // arrive as a space, "&" would end the field and "%" would start an escape.
  const std::string xml = XmlNfe("4.00", "") + "<!-- Frigorífico & Cia + 100% -->";
  const std::string arquivoXml = (pasta / "nota.xml").string(), arquivoTexto = (pasta / "nota.txt").string();
  fiscal::test::writeText(arquivoXml, xml);
  fiscal::test::writeText(arquivoTexto, "não é um documento");
  std::string escolhido;
  // Replaces the running of file dialogs and returns the previous function, to be put back before
  // escolhido and this lambda go out of scope. The name is read through a reference, so each case
  // just changes it.
  const auto anterior = ui::DefineExecucaoDialogo([&](ui::CommonDialog& d) {
    if (auto* o = dynamic_cast<ui::OpenDialog*>(&d)) o->FileName = escolhido;
    // An empty name plays the user who cancels the dialog.
    return !escolhido.empty();
  });
  Pagina();
  EXPECT_TRUE(lista->cxButton1->Enabled());
  const std::string conectado = "Conectado no e-Doc (http://127.0.0.1:" + std::to_string(edoc.port()) +
                                "). CNPJ: 11222333000181";
  const std::string tentando = "Tentando importar arquivo XML para o eDoc...";
  // fora makes the service unavailable for that case; log is the complete log expected after it.
  struct Caso {
    std::string arquivo{};
    bool fora{};
    std::vector<std::string> log{};
  } casos[] = {
      {arquivoXml, false, {conectado, tentando, "Arquivo importado no e-Doc.", "Atualize a pesquisa (F3), e importe Notas de Entrada."}},
      {arquivoTexto, false, {conectado, tentando, "O e-Doc não importou o arquivo: Arquivo XML inválido"}},
      {arquivoXml, true, {conectado, tentando, "Erro na comunicação com o Manager eDOC"}},
      {"", false, {}},  // the file dialog cancelled: nothing is sent, the log stays
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.arquivo + (c.fora ? " (fora)" : ""));
    escolhido = c.arquivo;
    edoc.setFora(c.fora);
    // Cleared so that the comparison covers this case alone, and so that the cancelled one can
    // show that nothing was written.
    lista->redtResultado->Clear();
    lista->cxButton1->Click();
    EXPECT_EQ(Log(), c.log);
  }
  ui::DefineExecucaoDialogo(anterior);
  // One document out of four cases: the text file was refused, the third case found the service
  // down and the last sent nothing.
  ASSERT_EQ(edoc.importados(), (std::vector<std::string>{xml}));  // decoded as sent, accents and "&" kept
  const auto pedidos = edoc.requests();
  ASSERT_FALSE(pedidos.empty());
  // The reference points into pedidos, which is kept as a named copy for that reason. The first
  // request belongs to the first case, the accepted XML.
  const edoc::test::ManagerRequest& r = pedidos.front();
  EXPECT_EQ(r.path, "/ManagerAPIWeb/nfe/importa");
  EXPECT_EQ(r.headers.at("encode"), "true");
  EXPECT_EQ(r.headers.at("cnpj"), "11222333000181");
  EXPECT_EQ(r.headers.at("grupo"), "G1");
  EXPECT_EQ(r.user, "compras");
  EXPECT_EQ(r.password, "segredo");
  EXPECT_TRUE(r.cookie.empty());  // no identification cookie of built-in values
  // The accepted file and the refused text both reached the service. The case with the service
  // down is not counted, and the cancelled one sends no request.
  EXPECT_EQ(edoc.count("/ManagerAPIWeb/nfe/importa"), 2);
}

// The note loaded by hand is looked for on the page at its own issue date: listed when the
// company's documents hold it, otherwise the log says why; a note addressed to another firm is not
// sent at all.
TEST_F(NotaEntradaImportaXml, TheManualLoadListsTheLoadedNoteOrSaysWhyNot) {
  // No store is attached to the fake here, so what the page finds after a load depends only on the
  // rows stored below.
  edoc::test::FakeManagerService edoc;
  setenv("TALVO_XML_SENHA", "s", 1);
  Sql("INSERT INTO TALVO_NFE.PARAMETROS (CODIGO_EMPRESA, XML_HOST, XML_PORTA, XML_GRUPO, XML_USUARIO,"
      " EDOC_DELIMITADOR) VALUES (1, '127.0.0.1', :p, 'G1', 'u', '|')",
      {{"p", edoc.port()}});
  // Twelve days back, while the page is set on today: the note can be found only if the page moves
  // its own period.
  const double dia = hoje - 12;
  const std::string listada = Chave(871, 1, dia), ignorada = Chave(872, 1, dia), lancada = Chave(873, 1, dia),
                    ausente = Chave(874, 1, dia), alheia = Chave(875, 1, dia);
  Recebido({.id = 71, .chave = listada, .emissao = dia});
  Recebido({.id = 72, .chave = ignorada, .emissao = dia, .ignorar = 1});
  Recebido({.id = 73, .chave = lancada, .emissao = dia});
  // The invoice number, 873, is the one the log has to quote for this key.
  Insere({.seq = 73, .numero = 873, .chave = lancada});
  const fs::path pasta = fiscal::test::scratchDir("intake_manual_listada");
  // Writes a note for the given recipient and returns its path. A recipient starting with "CPF:"
  // loses those four characters and goes into a CPF element, anything else into a CNPJ element.
  // Ten o'clock at -04:00 is 14:00 UTC, so the issue day is the same in both.
  const auto nota = [&](const std::string& chave, const std::string& destinatario) {
    const std::string arquivo = (pasta / (chave + ".xml")).string();
    fiscal::test::writeText(
        arquivo, "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe versao=\"4.00\" Id=\"NFe" +
                     chave + "\">" +
                     compras_teste::CamposDaChave(chave, true, db::FormatDateTime("yyyy-mm-dd", dia) + "T10:00:00-04:00") +
                     (destinatario.rfind("CPF:", 0) == 0 ? "<dest><CPF>" + destinatario.substr(4) + "</CPF></dest>"
                                                          : "<dest><CNPJ>" + destinatario + "</CNPJ></dest>") +
                     "</infNFe></NFe></nfeProc>");
    return arquivo;
  };
  std::string escolhido;
  const auto anterior = ui::DefineExecucaoDialogo([&](ui::CommonDialog& d) {
    if (auto* o = dynamic_cast<ui::OpenDialog*>(&d)) o->FileName = escolhido;
    return true;
  });
  Pagina();
  const std::string empresa = "11222333000181";
  // ultima is the last line the log must end with, and enviada tells whether the file may reach
  // the service.
  struct Caso {
    std::string chave{}, destinatario{}, ultima{};
    bool enviada{};
  } casos[] = {
      {listada, empresa, "Documento " + listada + " listado: importe a Nota de Entrada.", true},
      {ignorada, empresa,
       "O documento " + ignorada + " está entre os de importação ignorada: marque \"Exibir documentos com importação de "
                                   "XML ignorada\".",
       true},
      {lancada, empresa, "O documento " + lancada + " já foi lançado como nota de entrada 873.", true},
      {ausente, empresa,
       "O documento " + ausente + " ainda não está entre os documentos da empresa recebidos pelo e-Doc; atualize a "
                                  "pesquisa (F3) em alguns instantes.",
       true},
      {alheia, "99888777000166",
       "O documento não é destinado à empresa: o destinatário é o CNPJ 99888777000166 e a empresa é o CNPJ " + empresa +
           ". O arquivo não foi enviado ao e-Doc.",
       false},
      {alheia, "CPF:12345678909",
       "O documento não é destinado à empresa: o destinatário é o CPF 12345678909 e a empresa é o CNPJ " + empresa +
           ". O arquivo não foi enviado ao e-Doc.",
       false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.chave);
    escolhido = nota(c.chave, c.destinatario);
    // The page on today's documents, as it opens.
    lista->cxDataInicial->SetDate(hoje);
    // The previous case left the page on the note's day; starting again from today makes each case
    // prove the move by itself.
    lista->cxDataFinal->SetDate(hoje);
    // The fake's counter grows through the whole loop, so each case compares the difference: 1
    // when sent, 0 for a note addressed to someone else.
    const int enviadas = edoc.count("/ManagerAPIWeb/nfe/importa");
    lista->cxButton1->Click();
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().back(), c.ultima);
    EXPECT_EQ(edoc.count("/ManagerAPIWeb/nfe/importa") - enviadas, c.enviada ? 1 : 0);
    // Holds for the ignored, entered and absent notes as well: the page goes to the note's day
    // even when it cannot list it.
    if (c.enviada) { EXPECT_EQ(std::floor(lista->cxDataInicial->Date()), std::floor(dia)) << "the note's own day"; }
  }
  // The last two cases put today's date in the fields but are refused before sending, so the rows
  // are still those of the last search.
  EXPECT_TRUE(Vai(listada)) << "the list stays on the note's day";
  ui::DefineExecucaoDialogo(anterior);
}

// With the document manager's store filing what is loaded among the company's received documents
// (as the demo's does), a processed note loaded by hand is listed at once and its key is answered;
// what the store refuses is said in the log, and nothing is listed.
TEST_F(NotaEntradaImportaXml, ANoteTheStoreFilesIsListedAtOnceAndItsRefusalIsSaid) {
  edoc::test::FakeManagerService edoc;
  // The callback's result becomes the service's reply. It writes through the test's own session,
  // so what it files can be seen by the page's next search.
  edoc.setArmazem([this](const std::string& cnpj, const std::string& xml) {
    return database::ArmazenaDocumentoCarregado(*session, cnpj, xml);  // the desk waits on its request meanwhile
  });
  setenv("TALVO_XML_SENHA", "s", 1);
  Sql("INSERT INTO TALVO_NFE.PARAMETROS (CODIGO_EMPRESA, XML_HOST, XML_PORTA, XML_GRUPO, XML_USUARIO,"
      " EDOC_DELIMITADOR) VALUES (1, '127.0.0.1', :p, 'G1', 'u', '|')",
      {{"p", edoc.port()}});
  const double dia = hoje - 3;
  const std::string processada = Chave(881, 1, dia), semProtocolo = Chave(882, 1, dia);
  const fs::path pasta = fiscal::test::scratchDir("intake_manual_armazem");
  // The two files differ in the key and in the protNFe element, whose absence is what the store
  // refuses.
  const auto nota = [&](const std::string& chave, bool protocolo) {
    const std::string arquivo = (pasta / (chave + ".xml")).string();
    fiscal::test::writeText(
        arquivo, "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe versao=\"4.00\" Id=\"NFe" +
                     chave + "\">" +
                     compras_teste::CamposDaChave(chave, true, db::FormatDateTime("yyyy-mm-dd", dia) + "T10:00:00-04:00") +
                     "<dest><CNPJ>11222333000181</CNPJ></dest></infNFe></NFe>" +
                     (protocolo ? "<protNFe versao=\"4.00\"><infProt><cStat>100</cStat></infProt></protNFe>" : "") +
                     "</nfeProc>");
    return arquivo;
  };
  std::string escolhido;
  const auto anterior = ui::DefineExecucaoDialogo([&](ui::CommonDialog& d) {
    if (auto* o = dynamic_cast<ui::OpenDialog*>(&d)) o->FileName = escolhido;
    return true;
  });
  Pagina();
  // The refused note goes first, so the search after it shows that the refusal filed nothing
  // before the accepted one changes the list.
  escolhido = nota(semProtocolo, false);
  lista->cxButton1->Click();
  ASSERT_FALSE(Log().empty());
  // The page adds the prefix and the rest is the store's own reason, passed on unchanged.
  EXPECT_EQ(Log().back(), "O e-Doc não importou o arquivo: O documento " + semProtocolo +
                              " não traz o protocolo da SEFAZ: carregue o XML processado (com o protocolo de autorização).");
  EXPECT_FALSE(Vai(semProtocolo));
  escolhido = nota(processada, true);
  lista->cxButton1->Click();
  ASSERT_FALSE(Log().empty());
  EXPECT_EQ(Log().back(), "Documento " + processada + " listado: importe a Nota de Entrada.");
  ASSERT_TRUE(Vai(processada));
  // The store filed the XML together with the row, so the note can be imported without requesting
  // it again.
  EXPECT_EQ(I().FieldByName("TEM_XML").AsString(), "Sim");
  ui::DefineExecucaoDialogo(anterior);
  // "Dados XML" fetches it by its key.
  net::HttpRequest r;
  r.url = edoc.url() + "/ManagerAPIWeb/nfe/xml?ChaveNota=" + processada;
  // The Id attribute inside the returned document proves that it is the one asked for and not just
  // some reply.
  EXPECT_NE(net::Send(r).body.find("NFe" + processada), std::string::npos);
}

// Covers the request for a document whose XML has not arrived: the page records it for later and
// tells the user that the file is not available yet.
TEST_F(NotaEntradaImportaXml, TheForcedRequestOfAMissingXml) {
  const std::string k = Chave(851, 1, hoje);
  Recebido({.id = 1, .chave = k});
  Pagina();
  ASSERT_TRUE(Vai(k));
  Espera("Arquivo de importação não disponivel no eDoc no momento.");
  lista->btnForcarDownloadXML->Click();
  EXPECT_EQ(messages->Pending(), 0u);
  // NSU and HANDLE are those Recebido derived from id 1, so the request is shown to copy them from
  // the listed row.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIS.MDE_SOLICITACAO_XML WHERE CHAVE = '" + k +
                  "' AND NSU = '1001' AND HANDLE = 'H1' AND TIPO_CONSULTA = 'NFE' AND ATENDIDA = 'N'"),
            1);
  // Asked again while pending: the one request is renewed; no XML is ever invented.
  Espera("Arquivo de importação não disponivel no eDoc no momento.");
  lista->btnForcarDownloadXML->Click();
  // The second click must not add a row; the request is found by what was already stored.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIS.MDE_SOLICITACAO_XML"), 1);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_FIS.MDE_XMLNFE"), 0);
}

// Each refusal has its own document, prepared so that it passes the checks before the one it is
// meant to fail. The successful imports come after, and the counters in g tell how far each
// attempt went.
TEST_F(NotaEntradaImportaXml, TheImportOfOneDocumentAndItsRefusals) {
  Autoridade();
  ImportacaoGravada g;
  // The factory counts forms through g, a local of this test, and ignores the owner it is given.
  CriaImportacaoXmlV3() = [&g](ui::Component*) { return std::make_unique<FormImportacaoFalsa>(g); };
  const std::string semXml = Chave(861, 1, hoje), cancelada = Chave(862, 1, hoje), desconhecida = Chave(863, 1, hoje),
                    antiga = Chave(864, 1, hoje), entrada = Chave(865, 1, hoje), semFornecedor = Chave(866, 1, hoje),
                    boa = Chave(867, 1, hoje), naoConsta = Chave(868, 1, hoje), semProtocolo = Chave(869, 1, hoje),
                    alheia = Chave(870, 1, hoje), dupla = Chave(871, 1, hoje), cte = ChaveCte(961);
  int id = 0;
  for (const std::string& k :
       {semXml, cancelada, desconhecida, antiga, entrada, semFornecedor, boa, naoConsta, semProtocolo, alheia, dupla}) {
    // Ids run from 1 to 11 in the order of this list. All but semXml are marked as downloaded.
    Recebido({.id = ++id, .chave = k, .xml = k == semXml ? "N" : "S"});
    // A bare NFe (no authorisation protocol) is refused by its root before any screen exists.
    if (k == semProtocolo)
      Xml(k, "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\"/></NFe>");
    else if (k == alheia) {
      // another firm's invoice under this key, its check digit right
      std::string xml = XmlNfe("4.00", k);
      // The 20 characters replaced are "<CNPJ>" and the 14 digits of the emitter. The key still
      // names 04252011000110, so the document and its key disagree on who issued it.
      Xml(k, xml.replace(xml.find("<CNPJ>04252011000110"), 20, "<CNPJ>61234567000117"));
    } else if (k == dupla) {
      // a decoy NFe in another namespace ahead of the document's own
      std::string xml = XmlNfe("4.00", k);
      // The search for "<NFe" respects case, so it passes over the root "<nfeProc" and the decoy
      // lands just before the real element.
      Xml(k, xml.insert(xml.find("<NFe"), "<d:NFe xmlns:d=\"urn:outro\"><d:infNFe Id=\"NFe" + alheia + "\"/></d:NFe>"));
    } else if (k != semXml) Xml(k, XmlNfe(k == antiga ? "3.10" : "4.00", k));
    // A key the authority was never told about is answered with 217. The cancelled one is flagged
    // there alone; its stored row still says authorised.
    if (k != naoConsta) sefaz_->knowDocument(k, k == cancelada);
  }
  Recebido({.id = ++id, .chave = cte, .especie = "CTE", .xml = "S"});
  Xml(cte, XmlCte(cte, "Transportes", "10.00"));
  sefaz_->knowDocument(cte);
  // The event that bars an import even though the note is authorised and its XML is present.
  Evento(1, desconhecida, "3");
  Pagina();

  const std::string naoGerada = "Não foi gerado Entrada para a Chave de acesso: ";
  // caixa is the dialog to expect, empty for none. antes is a step that must happen after the row
  // is ticked and before the import.
  struct Caso {
    std::string chave{};
    std::vector<std::string> log{};
    std::string caixa{};
    std::function<void()> antes{};
  };
  const Caso casos[] = {
      {semXml, {"XML não encontrado! Chave de acesso: " + semXml, naoGerada + semXml, ""}},
      {cancelada,
       {"Essa NF-e foi cancelada na SEFAZ! Chave de acesso: " + cancelada, naoGerada + cancelada, ""},
       "Essa NF-e foi cancelada na SEFAZ! Chave de acesso: " + cancelada},
      {naoConsta,
       {"217|Rejeição: NF-e não consta na base de dados da SEFAZ|NÃO LOCALIZADA", naoGerada + naoConsta, ""}},
      {desconhecida,
       {"Não é permitido gerar entrada quando o evento do Manifesto é \"Desconhecimento da Operação\", \"Operação não "
        "realizada\" ou \"Desacordo(CTe)\"! Chave de acesso: " + desconhecida,
        naoGerada + desconhecida, ""}},
      {antiga,
       {"Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe! Chave de Acesso: " + antiga}},
      {entrada,
       {"Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema", "", "Documento: 865",
        "Data de Entrada: " + db::FormatDateTime("dd/mm/yyyy", hoje), "Chave de Acesso: " + entrada},
       "",
       [&] { Insere({.seq = 70, .numero = 865, .chave = entrada}); }},
      {semFornecedor,
       {"Fornecedor não cadastrado! Chave de Acesso: " + semFornecedor}, "",
       [&] { g.cnpjEmitente = "99888777000166"; }},
      {semProtocolo,
       {"Erro ao importar XML: " + std::string(compras::kXmlSemProtocolo) + " - Chave de Acesso: " + semProtocolo}},
      {alheia,
       {"Erro ao importar XML: " + std::string(compras::kChaveNaoConfere) +
        "CNPJ/CPF do emitente. Obtenha do emitente o XML autorizado do documento. - Chave de Acesso: " + alheia}},
      {dupla, {"Erro ao importar XML: " + std::string(compras::kXmlComDoisDocumentos) + " - Chave de Acesso: " + dupla}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.chave);
    lista->btnLocaliza->Click();
    lista->b_DesmarcarTodos->Click();
    Marca(c.chave);
    // Run only now because a note already entered is left out of the search: inserted earlier, its
    // row could not have been ticked. It plays an invoice entered while the page was open.
    if (c.antes) c.antes();
    if (!c.caixa.empty()) Espera(c.caixa);
    // Kept before the click, so that the checks compare with this case's starting point.
    const int mostradas = g.mostradas, criadas = g.criadas;
    lista->b_importa_nota->Click();
    // The log is compared whole without being cleared here, as the import clears it when it
    // starts.
    EXPECT_EQ(Log(), c.log);
    EXPECT_EQ(messages->Pending(), 0u);
    EXPECT_EQ(g.mostradas, mostradas);
    // These three are refused on the document itself, before a form is even created. For the
    // others only the showing is ruled out, since finding the supplier takes a form that has read
    // the emitter.
    if (c.chave == semProtocolo || c.chave == alheia || c.chave == dupla) { EXPECT_EQ(g.criadas, criadas); }
    // Put back after the case that reports an unknown emitter, so the next ones find supplier 10
    // again.
    g.cnpjEmitente = "04252011000110";
  }
  // The cancelled key is recorded so and drawn struck out.
  EXPECT_EQ(Valor("SELECT SITUACAO_NFE FROM TALVO_FIS.MDE_CONSULTARETORNO WHERE CHAVE = :k", {{"k", cancelada}}).AsString(),
            "CANCELADA");

  // Two ticked authorised rows are refused; a cancelled one ticked beside one authorised is not counted.
  lista->btnLocaliza->Click();
  lista->b_DesmarcarTodos->Click();
  // The list was searched again just before, so the cancelled row already shows the status saved
  // by its own case.
  Marca(boa);
  Marca(semFornecedor);
  Espera("Não é permitido selecionar mais que 1 nota simultaneamente!");
  lista->b_importa_nota->Click();
  EXPECT_EQ(Log().back(), "Não é permitido selecionar mais que 1 nota simultaneamente!");
  // The second call on this row unticks it, leaving boa as the only authorised one. The cancelled
  // row ticked next must not count towards the limit of one.
  Marca(semFornecedor);
  Marca(cancelada);
  lista->b_importa_nota->Click();
  EXPECT_EQ(messages->Pending(), 0u);
  // The first time in this test that the form is shown; the refusals above left the counter at
  // zero.
  EXPECT_EQ(g.mostradas, 1);
  EXPECT_EQ(g.chave, boa);
  EXPECT_EQ(g.especie, "NFE");
  EXPECT_EQ(g.especieLida, "NFE");
  EXPECT_EQ(g.empresa, 1);
  EXPECT_EQ(g.fornecedor, 10);  // the supplier whose entity has the emitter's CNPJ
  // The stored text reaches the form unchanged.
  EXPECT_EQ(g.xml, XmlNfe("4.00", boa));
  EXPECT_TRUE(Log().empty());  // an import clears the log

  // A CT-e of layout 4.00 goes to the form too; an unreadable document is named.
  lista->b_DesmarcarTodos->Click();
  Marca(cte);
  lista->b_importa_nota->Click();
  EXPECT_EQ(g.mostradas, 2);
  EXPECT_EQ(g.especie, "CTE");
  // A CT-e 1.04 loaded by hand is refused in a CT-e's words, naming the screen that takes it.
  {
    // The text has the version on the root and on infCte, and both are changed. The 13 characters
    // are versao="4.00" with its quotes; the replacement no longer matches, so the search can go
    // on from the same position.
    std::string antigo = XmlCte(cte, "Transportes", "10.00");
    for (size_t p = antigo.find("versao=\"4.00\""); p != std::string::npos; p = antigo.find("versao=\"4.00\"", p))
      antigo.replace(p, 13, "versao=\"1.04\"");
    // Updates the stored row, because the key already has one.
    const auto troca = [&](const std::string& xml) {
      Sql("UPDATE TALVO_FIS.MDE_XMLNFE SET ARQUIVO_XML = :x WHERE CHAVE = :k", {{"k", cte}, {"x", xml}});
    };
    troca(antigo);
    lista->b_DesmarcarTodos->Click();
    Marca(cte);
    lista->b_importa_nota->Click();
    // Unchanged from the import of the 4.00 document, so the old layout was refused before the
    // form was shown.
    EXPECT_EQ(g.mostradas, 2);
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "Versão de XML não suportada! Este CT-e é da versão 1.04; aqui são importados CT-e das versões "
                         "3.00 e 4.00. Importe-o pelo botão \"Dados XML\". Chave de Acesso: " + cte}));
    // The supported text is put back, so the row is again what the earlier steps stored.
    troca(XmlCte(cte, "Transportes", "10.00"));
  }
  // From here the reading throws. The log must carry the exception's text together with the key,
  // and the page must go on working.
  g.falhaLeitura = true;
  lista->b_DesmarcarTodos->Click();
  Marca(boa);
  lista->b_importa_nota->Click();
  EXPECT_EQ(Log(), (std::vector<std::string>{"Erro ao importar XML: Documento ilegível - Chave de Acesso: " + boa}));

  // Without the import form the page says the import is not available.
  CriaImportacaoXmlV3() = nullptr;
  // With no factory set the page shows the general notice, and boa is still ticked from the step
  // before, so the click gets as far as needing the form.
  Espera(TextoFuncaoNaoDisponivel("Gerar Nota Entrada"), ui::mrOk);
  lista->b_importa_nota->Click();
  EXPECT_EQ(messages->Pending(), 0u);
  // An ASSERT, because back() on an empty log would be undefined.
  ASSERT_FALSE(Log().empty()) << "the page logged nothing";
  EXPECT_EQ(Log().back(),
            "A importação do XML em nota de entrada não está disponível nesta versão. Chave de Acesso: " + boa);
}

}  // namespace
}  // namespace nota_entrada_teste
