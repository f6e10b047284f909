// The XML intake dialog "Dados XML": the company's document parameters, the fetch of an NF-e by
// key from the document-manager service and its replies, the CT-e from a file or a folder, the
// root that picks the import screen (or refuses the document), the checks of an NF-e against the
// company, developer mode, the move after save and the per-user preferences.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

#include "NotaEntradaFixture.h"
#include "purchases/tests/CamposDaChave.h"
#include "edoc/tests/FakeManagerService.h"
#include "foundation/U_TALVO_Telas.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Screenshot.h"
#include "purchases/U_Dados_XML_Novo.h"
#include "purchases/U_ImportacaoXmlRaiz.h"
#include "purchases/U_Nota_Entrada_DE_PARA_Produtos.h"

namespace nota_entrada_teste {
namespace {

const std::string kChave = "50240104252011000110550010000061201000061204";
const std::string kCnpjEmpresa = "11222333000181";
const std::string kCnpjFornecedor = "04252011000110";

std::string Nfe(const std::string& versao, const std::string& chave = kChave, const std::string& extra = {}) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"" +
         versao + "\"><NFe><infNFe Id=\"NFe" + chave + "\" versao=\"" + versao + "\">" + compras_teste::CamposDaChave(chave) + "<det nItem=\"1\"><prod><xProd>" +
         extra + "</xProd></prod></det></infNFe></NFe><protNFe versao=\"" + versao +
         "\"><infProt><chNFe>" + chave + "</chNFe><cStat>100</cStat></infProt></protNFe></nfeProc>";
}
std::string Cte(const std::string& versao, const std::string& chave = kChave) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"" +
         versao + "\"><CTe><infCte Id=\"CTe" + chave + "\" versao=\"" + versao +
         "\">" + compras_teste::CamposDaChave(chave, false) + "</infCte></CTe><protCTe><infProt><cStat>100</cStat></infProt></protCTe></cteProc>";
}

// The import screen as the dialog drives it: what it was given and how it read the document.
struct Telas {
  int criadasV3 = 0, criadasV2 = 0, criadasV1 = 0, mostradas = 0;
  std::string xml, especieLida, chave, especie, uf;
  double empresa = 0, fornecedor = 0;
  std::string cnpjEmitente = kCnpjFornecedor, cnpjDestinatario = kCnpjEmpresa;
};

class TelaFalsa : public TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo {
public:
  explicit TelaFalsa(Telas& t) : t_(t) {}
  void CarregaXML(const std::string& texto) override { t_.xml = texto; }
  void ExecutaWS(const std::string& especie) override {
    t_.especieLida = especie;
    CNPJEmitente = t_.cnpjEmitente;
    CNPJDestinatario = t_.cnpjDestinatario;
  }
  int ShowModal() override {
    ++t_.mostradas;
    t_.chave = nChaveAcesso;
    t_.especie = nEspecie;
    t_.empresa = CodigoEmpresa;
    t_.uf = UfEmpresa;
    t_.fornecedor = codigo_fornecedor;
    return ui::mrOk;
  }

private:
  Telas& t_;
};

class DadosXml : public NotaEntradaFixture {
public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    ASSERT_TRUE(pasta.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pasta.filePath("preferencias"));
    servico = std::make_unique<edoc::test::FakeManagerService>();
    servico->setCredentials("edoc", "segredo");
    servico->on("GET", "/ManagerAPIWeb/nfe/xml", [this](const edoc::test::ManagerRequest& r) {
      const auto k = r.params.find("ChaveNota");
      const auto d = documentos.find(k == r.params.end() ? std::string() : k->second);
      return d == documentos.end()
                 ? "EXCEPTION|EspdManNFeHandleNotFoundException|Nota não encontrada"
                 : d->second;
    });
    // The password is the site's setting, the rest the company's row.
    setenv("TALVO_XML_SENHA", "segredo", 1);
    Sql("INSERT INTO TALVO_NFE.PARAMETROS (CODIGO_EMPRESA, XML_HOST, XML_PORTA, XML_GRUPO, XML_USUARIO,"
        " EDOC_DELIMITADOR, IDENTIFICACAO_AMBIENTE_NFE) VALUES (1, '127.0.0.1', :p, 'SERRAAZUL', 'edoc', '|', 1)",
        {{"p", servico->port()}});
    CriaImportacaoXmlV3() = [this](ui::Component*) {
      ++telas.criadasV3;
      return std::make_unique<TelaFalsa>(telas);
    };
    CriaImportacaoXmlV2() = [this](ui::Component*) {
      ++telas.criadasV2;
      return std::make_unique<TelaFalsa>(telas);
    };
    CriaImportacaoXmlV1() = [this](ui::Component*) {
      ++telas.criadasV1;
      return std::make_unique<TelaFalsa>(telas);
    };
    f = ui::Form::Create<TF_Dados_XML_Novo>(nullptr);
  }
  void TearDown() override {
    if (f) ui::Free(f);
    CriaImportacaoXmlV3() = nullptr;
    CriaImportacaoXmlV2() = nullptr;
    CriaImportacaoXmlV1() = nullptr;
    dialogs->Remove("TF_Dados_XML_Novo");
    NotaEntradaFixture::TearDown();
  }

  // Opens the dialog for company 1 and leaves it (its state stays for the import).
  void Abre(double empresa = 1) {
    dialogs->On("TF_Dados_XML_Novo", [](ui::Form&) { return ui::mrCancel; });
    f->ImportaXML(empresa);
  }
  void NFe(const std::string& chave) {
    f->RGPTIPO->SetItemIndex(0);
    f->edt_ChaveAcesso->SetText(chave);
  }
  void CTeArquivo(const std::string& caminho) {
    f->RGPTIPO->SetItemIndex(1);
    f->RGTipoImportacao->SetItemIndex(0);
    f->edt_ChaveAcesso->SetText(caminho);
  }
  std::string Arquivo(const std::string& nome, const std::string& texto) {
    const QString caminho = pasta.filePath(QString::fromStdString(nome));
    QDir().mkpath(QFileInfo(caminho).path());
    QFile a(caminho);
    a.open(QIODevice::WriteOnly);
    a.write(texto.data(), static_cast<qint64>(texto.size()));
    return caminho.toStdString();
  }
  // The import, with the error it raised towards the error dialog ("" when none).
  std::string Importa() {
    try {
      f->B_ImportaClick(nullptr);
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  }
  int Criadas() const { return telas.criadasV3 + telas.criadasV2; }

  QTemporaryDir pasta;
  std::unique_ptr<edoc::test::FakeManagerService> servico;
  std::map<std::string, std::string> documentos;
  Telas telas;
  TF_Dados_XML_Novo* f = nullptr;
};

TEST_F(DadosXml, TheDocumentParametersAreCheckedInOrderAndTheAddressTakesTheHostsScheme) {
  struct Caso {
    const char* coluna;  // set to null before opening; null: the company has no parameter row
    const char* mensagem;
  };
  // The password is no column: "senha" stands for the site's setting.
  const std::string senha = "senha";
  const Caso casos[] = {
      {nullptr, "Atenção! Host não configurado!"},     {"XML_HOST", "Atenção! Host não configurado!"},
      {"XML_PORTA", "Atenção! Porta não configurada!"}, {"XML_GRUPO", "Atenção! Grupo não configurado!"},
      {"XML_USUARIO", "Atenção! Usuario não configurado!"}, {"senha", "Atenção! Senha não configurada!"},
      {"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"},
  };
  // Each missing value, the later ones missing too, gives its own message: the checks' order.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem);
    Sql("DELETE FROM TALVO_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 1");
    Sql("INSERT INTO TALVO_NFE.PARAMETROS (CODIGO_EMPRESA, XML_HOST, XML_PORTA, XML_GRUPO, XML_USUARIO,"
        " EDOC_DELIMITADOR) VALUES (1, 'h', 1, 'g', 'u', '|')");
    setenv("TALVO_XML_SENHA", "s", 1);
    for (const Caso* d = &c; d != std::end(casos); ++d) {
      if (!d->coluna) continue;
      if (d->coluna == senha) unsetenv("TALVO_XML_SENHA");
      else Sql(std::string("UPDATE TALVO_NFE.PARAMETROS SET ") + d->coluna + " = NULL");
    }
    // Blanks count as missing too.
    if (c.coluna && c.coluna == senha) setenv("TALVO_XML_SENHA", "  ", 1);
    else if (c.coluna && std::string(c.coluna) != "XML_PORTA")
      Sql(std::string("UPDATE TALVO_NFE.PARAMETROS SET ") + c.coluna + " = '  '");
    try {
      f->ImportaXML(c.coluna ? 1 : 3);
      ADD_FAILURE() << "aberto";
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), c.mensagem);
    }
  }
  Sql("UPDATE TALVO_NFE.PARAMETROS SET XML_HOST = 'h', XML_PORTA = 1, XML_GRUPO = 'g', XML_USUARIO = 'u',"
      " EDOC_DELIMITADOR = '|'");
  setenv("TALVO_XML_SENHA", "s", 1);
  EXPECT_EQ(dialogs->Count("TF_Dados_XML_Novo"), 0);

  const std::pair<const char*, std::string> enderecos[] = {
      {"edoc.local", "http://edoc.local:8085"},
      {"  edoc.local ", "http://edoc.local:8085"},
      {"HTTP://edoc.local", "HTTP://edoc.local:8085"},
      {"https://edoc.local", "https://edoc.local:8085"},
  };
  for (const auto& [host, url] : enderecos) {
    SCOPED_TRACE(host);
    Sql("UPDATE TALVO_NFE.PARAMETROS SET XML_HOST = :h, XML_PORTA = 8085 WHERE CODIGO_EMPRESA = 1", {{"h", host}});
    Abre();
    EXPECT_EQ(f->ServerURL, url);
  }
  // No credentials travel in a cookie: the service's user and password go by basic authentication.
  for (const auto& [nome, valor] : f->Requisicao.headers) EXPECT_NE(QString::fromStdString(nome).toLower(), "cookie");
  EXPECT_EQ(f->Requisicao.user, "u");
  EXPECT_EQ(f->Requisicao.password, "s");
  EXPECT_EQ(f->RGPTIPO->ItemIndex(), 0);
  EXPECT_FALSE(f->RGTipoImportacao->Enabled());
}

TEST_F(DadosXml, AnNFeIsFetchedByItsCheckedKeyAndTheRepliesAreRead) {
  Abre();
  // Blank and malformed keys never reach the service.
  const std::pair<const char*, const char*> chaves[] = {
      {"", "É necessário informar uma chave de acesso! Por favor Verifique!"},
      {"5024", "Informe uma chave válida! Por favor Verifique!"},
      {"5024010425201100011055001000006120100006120&x=1", "Informe uma chave válida! Por favor Verifique!"},
  };
  for (const auto& [chave, mensagem] : chaves) {
    NFe(chave);
    messages->ExpectDlg(mensagem, ui::mtWarning, ui::mbOK);
    EXPECT_EQ(Importa(), "");
  }
  EXPECT_EQ(servico->count("/ManagerAPIWeb/nfe/xml"), 0);
  EXPECT_EQ(messages->Pending(), 0u);

  // The document between the service's delimiters comes through byte for byte, "|" inside it kept.
  const std::string documento = Nfe("4.00", kChave, "Corte | Traseiro &amp; dianteiro");
  documentos[kChave] = "|" + documento + "|";
  NFe(kChave);
  EXPECT_EQ(Importa(), "");
  EXPECT_EQ(telas.xml, documento);
  EXPECT_EQ(telas.mostradas, 1);
  EXPECT_EQ(telas.criadasV3, 1);
  EXPECT_EQ(telas.chave, kChave);
  EXPECT_EQ(telas.especie, "NFE");
  EXPECT_EQ(telas.especieLida, "NFE");
  EXPECT_EQ(telas.empresa, 1);
  EXPECT_EQ(telas.uf, "MS");
  EXPECT_EQ(telas.fornecedor, 10);
  EXPECT_EQ(f->CNPJDestinatario, kCnpjEmpresa);
  const edoc::test::ManagerRequest r = servico->last("/ManagerAPIWeb/nfe/xml");
  EXPECT_EQ(r.query, "ChaveNota=" + kChave + "&encode=true&grupo=SERRAAZUL&cnpj=" + kCnpjEmpresa);
  EXPECT_EQ(r.headers.at("encode"), "true");
  EXPECT_EQ(r.headers.at("cnpj"), kCnpjEmpresa);
  EXPECT_EQ(r.headers.at("grupo"), "SERRAAZUL");
  EXPECT_EQ(r.user, "edoc");
  EXPECT_EQ(r.password, "segredo");
  EXPECT_EQ(r.cookie, "");

  // Error replies: the not-found one warns first; any reply holding "exception", in any letter
  // case, is an error whose text after the second delimiter is raised.
  const std::string outra = "50240104252011000110550010000061211000061215";
  struct Caso {
    std::string resposta;
    std::string erro;
    bool aviso = false;
  };
  const Caso casos[] = {
      {"", "", true},
      {"EXCEPTION|EspdManNFeInvalidaException|Falha na leitura | tente de novo", "Falha na leitura | tente de novo"},
      {"Erro|java.lang.exception|Serviço indisponível", "Serviço indisponível"},
  };
  const std::string aviso =
      "Nota Fiscal não encontrada! \r\nPor favor, verifique estes passos:\r\n1) Integridade do XML ( Pode estar "
      "corrompido).\r\n2) Está salvo em formato ANSI.\r\n\r\nCaso afirmativo siga os seguintes passos:\r\n1) Descarte "
      "o XML enviado pelo fornecedor.\r\n2) Efetue o download do XML no site da receita federal utilizando a chave de "
      "acesso da nota e o Certificado Digital.\r\n3) Salve em formato ANSI.\r\n4) Importe novamente na pasta do "
      "edoc.\r\n5) Tente novamente.";
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.resposta);
    documentos.erase(outra);
    if (!c.aviso) documentos[outra] = c.resposta;
    NFe(outra);
    if (c.aviso) messages->ExpectDlg(aviso, ui::mtWarning, ui::mbOK);
    const std::string erro = c.aviso ? aviso : c.erro;
    messages->ExpectBox(erro, "Erro ao importar XML");
    EXPECT_EQ(Importa(), erro);
    EXPECT_EQ(messages->Pending(), 0u);
  }
  // An error status of the service is an error of the fetch too.
  servico->setStatus(500);
  NFe(outra);
  messages->ExpectBox("HTTP/1.1 500 Internal Server Error", "Erro ao importar XML");
  EXPECT_EQ(Importa(), "HTTP/1.1 500 Internal Server Error");
  servico->setStatus(0);
  EXPECT_EQ(telas.mostradas, 1);
  EXPECT_EQ(Criadas(), 1);

  // The query values travel encoded: a group with a blank and an "&" stays one value.
  Sql("UPDATE TALVO_NFE.PARAMETROS SET XML_GRUPO = 'SERRA AZUL&1'");
  Abre();
  NFe(kChave);
  EXPECT_EQ(Importa(), "");
  EXPECT_EQ(servico->last("/ManagerAPIWeb/nfe/xml").query,
            "ChaveNota=" + kChave + "&encode=true&grupo=SERRA%20AZUL%261&cnpj=" + kCnpjEmpresa);
  EXPECT_EQ(servico->last("/ManagerAPIWeb/nfe/xml").headers.at("grupo"), "SERRA AZUL&1");
  EXPECT_EQ(telas.mostradas, 2);
}

TEST_F(DadosXml, TheRootPicksTheScreenAndABareDocumentIsRefusedBeforeAnyScreen) {
  Abre();
  struct Caso {
    std::string xml;
    bool nfe;
    int v3, v2, v1;      // screens created
    std::string aviso;   // message instead of a screen
    const char* recusa = nullptr;  // refused by its root, as an error with this text
  };
  const char* const semProtocolo = compras::kXmlSemProtocolo;
  const char* const foraDoLeiaute = compras::kXmlForaDoLeiaute;
  // Another firm's document under this key (its check digit right): refused by what differs.
  auto alheia = [](std::string xml) {
    xml.replace(xml.find("<CNPJ>" + kCnpjFornecedor), 20, "<CNPJ>61234567000117");
    return xml;
  };
  const std::string outroEmitente =
      std::string(compras::kChaveNaoConfere) + "CNPJ/CPF do emitente. Obtenha do emitente o XML autorizado do documento.";
  // A decoy element of the same name in another namespace ahead of the document's own: the check
  // and the binding would read two documents.
  auto dupla = [](std::string xml, const char* nome) {
    const std::string local = std::string(nome) == "NFe" ? "infNFe" : "infCte";
    return xml.insert(xml.find(std::string("<") + nome + ">"), std::string("<d:") + nome + " xmlns:d=\"urn:outro\"><d:" +
                                                               local + " Id=\"" + nome + kChave + "\"/></d:" + nome + ">");
  };
  const Caso casos[] = {
      {dupla(Nfe("4.00"), "NFe"), true, 0, 0, 0, "", compras::kXmlComDoisDocumentos},
      {dupla(Cte("4.00"), "CTe"), false, 0, 0, 0, "", compras::kXmlComDoisDocumentos},
      {alheia(Nfe("4.00")), true, 0, 0, 0, "", outroEmitente.c_str()},
      {alheia(Cte("4.00")), false, 0, 0, 0, "", outroEmitente.c_str()},
      {Nfe("4.00"), true, 1, 0, 0, ""},
      {Nfe("3.10"), true, 0, 1, 0, ""},
      {Nfe("2.00"), true, 0, 0, 1, ""},
      {Nfe("2.0"), true, 0, 0, 1, ""},
      {Nfe("5.00"), true, 0, 0, 0, compras::kVersaoNaoSuportada},
      {Nfe(""), true, 0, 0, 0, compras::kVersaoNaoSuportada},
      {Cte("3.00"), false, 1, 0, 0, ""},
      {Cte("4.00"), false, 1, 0, 0, ""},
      {Cte("2.00"), false, 0, 1, 0, ""},
      {Cte("2.0"), false, 0, 1, 0, ""},
      {Cte("2.50"), false, 0, 1, 0, ""},
      {Cte("1.04"), false, 0, 0, 1, ""},
      // An NF-e text holding another version further in is read by its root.
      {Nfe("3.10", kChave, "versao=\"4.00\""), true, 0, 1, 0, ""},
      // Without the authorisation protocol, or another root of the tax authority.
      {"<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\"/></NFe>", true, 0, 0, 0, "", semProtocolo},
      {"<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte versao=\"3.00\"/></CTe>", false, 0, 0, 0, "", semProtocolo},
      {"<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"/>", true, 0, 0, 0, "", semProtocolo},
      // Outside the namespaces: no NF-e or CT-e of these layouts, whatever the root is called.
      {"<nfeProc versao=\"4.00\"><NFe/></nfeProc>", true, 0, 0, 0, "", foraDoLeiaute},
      {"<cteProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"3.00\"><CTe/></cteProc>", false, 0, 0, 0, "",
       foraDoLeiaute},
      {"<cteProc xmlns=\"http://example.com/cte\" versao=\"3.00\"><CTe/></cteProc>", false, 0, 0, 0, "", foraDoLeiaute},
      {"<nota versao=\"4.00\"/>", true, 0, 0, 0, "", foraDoLeiaute},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.xml);
    const Telas antes = telas;
    if (c.nfe) {
      documentos[kChave] = c.xml;
      NFe(kChave);
    } else {
      // ".xml" is added to a path without one.
      const std::string nome = "cte" + std::to_string(++n);
      CTeArquivo(Arquivo(nome + ".xml", c.xml).substr(0, pasta.filePath(QString::fromStdString(nome)).size()));
    }
    if (!c.aviso.empty())
      messages->ExpectDlg(c.aviso, ui::mtWarning, ui::mbOK);
    if (c.recusa)
      messages->Expect({.kind = ui::MessageKind::MessageBox,
                        .text = c.recusa,
                        .caption = c.nfe ? "Erro ao importar XML" : "Erro ao Recuperar XML do Cte! "});
    EXPECT_EQ(Importa(), c.recusa ? c.recusa : "");
    EXPECT_EQ(messages->Pending(), 0u);
    EXPECT_EQ(telas.criadasV3 - antes.criadasV3, c.v3);
    EXPECT_EQ(telas.criadasV2 - antes.criadasV2, c.v2);
    EXPECT_EQ(telas.criadasV1 - antes.criadasV1, c.v1);
    // Every screen opened is shown, the NF-e once the intake's checks passed.
    EXPECT_EQ(telas.mostradas - antes.mostradas, c.v3 + c.v2 + c.v1);
    if (c.v3 + c.v2 + c.v1) {
      EXPECT_EQ(telas.especieLida, c.nfe ? "NFE" : "CTE");
      EXPECT_EQ(telas.xml, c.xml);
      EXPECT_EQ(telas.chave, c.nfe ? kChave : "");  // a CT-e file has no searched key
    }
  }
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA"), 0);

  // A missing file; a screen not built yet says so plainly.
  CTeArquivo(pasta.filePath("nao-existe").toStdString());
  messages->ExpectDlg("Arquivo Inexistente !", ui::mtError, ui::mbOK);
  EXPECT_EQ(Importa(), "");
  EXPECT_EQ(f->edt_ChaveAcesso->Text(), pasta.filePath("nao-existe.xml").toStdString());
  CriaImportacaoXmlV2() = nullptr;
  CTeArquivo(Arquivo("cte-v2.xml", Cte("2.00")));
  messages->ExpectDlg(TextoFuncaoNaoDisponivel("Importação de XML CTe 2.00 e NFe 3.10"), ui::mtInformation, ui::mbOK);
  EXPECT_EQ(Importa(), "");
  EXPECT_EQ(messages->Pending(), 0u);
  CriaImportacaoXmlV1() = nullptr;
  CTeArquivo(Arquivo("cte-v104.xml", Cte("1.04")));
  messages->ExpectDlg(TextoFuncaoNaoDisponivel("Importação de XML CTe 1.04 e NFe 2.00"), ui::mtInformation, ui::mbOK);
  EXPECT_EQ(Importa(), "");
  EXPECT_EQ(messages->Pending(), 0u);
}

TEST_F(DadosXml, AnNFeIsCheckedAgainstTheCompanyBeforeItsScreenIsShown) {
  Abre();
  documentos[kChave] = Nfe("4.00");
  struct Caso {
    const char* nome;
    std::function<void()> antes;
    ui::testing::ScriptedMessages::Expectation mensagem;
    bool mostrada = false;
  };
  const std::string data = db::FormatDateTime("dd/mm/yyyy", hoje);
  const Caso casos[] = {
      {"destinatário de outra empresa, produção",
       [&] { telas.cnpjDestinatario = "99888777000166"; },
       {.kind = ui::MessageKind::MessageBox,
        .text = "CNPJ do Destinatário da Nota não confere com a Empresa selecionada.",
        .caption = "Erro"}},
      {"destinatário de outra empresa, homologação",
       [&] {
         Sql("UPDATE TALVO_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 2");
         Abre();
       },
       {},
       true},
      {"fornecedor não cadastrado",
       [&] { telas.cnpjEmitente = "60746948000199"; },
       {.kind = ui::MessageKind::MessageBox, .text = "Fornecedor não cadastrado", .caption = "Importação XML"}},
      {"já lançada",
       [&] {
         telas.cnpjEmitente = kCnpjFornecedor;
         Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE,"
             " CHAVE_ACESSO_NFE, DATA_ENTRADA) VALUES (1, 1, 6120, '1', :k, :d)",
             {{"k", kChave}, db::Param{"d", db::Value(hoje), true}});
       },
       {.kind = ui::MessageKind::MessageDlg,
        .text = "Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\rDocumento: 6120\r"
                "Data de Entrada: " + data,
        .type = ui::mtError}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.antes();
    if (!c.mensagem.text.empty()) messages->Expect(c.mensagem);
    const int mostradas = telas.mostradas;
    NFe(kChave);
    EXPECT_EQ(Importa(), "");
    EXPECT_EQ(messages->Pending(), 0u);
    EXPECT_EQ(telas.mostradas - mostradas, c.mostrada ? 1 : 0);
  }

  // Developer mode reads the file of the key edit and checks the document's own key.
  const int key = Qt::Key_M;
  int k = key;
  f->OnKeyDown(f, k, static_cast<int>(Qt::ControlModifier | Qt::ShiftModifier));
  EXPECT_TRUE(f->vAtivaModoDesenvolvedor);
  EXPECT_EQ(f->Caption(), "Dados XML - Modo Desenvolvedor Ativado");
  Arquivo("dev/nota.xml", Nfe("4.00"));
  f->edt_ChaveAcesso->SetText(pasta.filePath("dev/nota").toStdString());  // ".xml" added
  messages->Expect(casos[3].mensagem);
  EXPECT_EQ(Importa(), "");
  EXPECT_EQ(messages->Pending(), 0u);
  Sql("DELETE FROM TALVO_MAT.NOTA_ENTRADA");
  const int mostradas = telas.mostradas;
  EXPECT_EQ(Importa(), "");
  EXPECT_EQ(telas.mostradas, mostradas + 1);
  EXPECT_EQ(telas.chave, kChave);
  k = key;
  f->OnKeyDown(f, k, static_cast<int>(Qt::ControlModifier));  // Ctrl alone does nothing
  EXPECT_TRUE(f->vAtivaModoDesenvolvedor);
  k = key;
  f->OnKeyDown(f, k, static_cast<int>(Qt::ControlModifier | Qt::ShiftModifier));
  EXPECT_EQ(f->Caption(), "Dados XML");
}

// The legacy screen of an NF-e 2.00 is opened under the same checks: refused, it is never shown.
TEST_F(DadosXml, AnNFe200GoesToTheLegacyScreenUnderTheSameChecks) {
  Abre();
  documentos[kChave] = Nfe("2.00");
  telas.cnpjEmitente = "60746948000199";
  messages->Expect({.kind = ui::MessageKind::MessageBox, .text = "Fornecedor não cadastrado", .caption = "Importação XML"});
  NFe(kChave);
  EXPECT_EQ(Importa(), "");
  EXPECT_EQ(messages->Pending(), 0u);
  EXPECT_EQ(telas.criadasV1, 1);
  EXPECT_EQ(telas.mostradas, 0);
  telas.cnpjEmitente = kCnpjFornecedor;
  EXPECT_EQ(Importa(), "");
  EXPECT_EQ(telas.criadasV1, 2);
  EXPECT_EQ(telas.mostradas, 1);
  EXPECT_EQ(telas.especie, "NFE");
  EXPECT_EQ(telas.chave, kChave);
  EXPECT_GT(telas.fornecedor, 0);  // the supplier the intake found
  EXPECT_EQ(telas.criadasV3 + telas.criadasV2, 0);
}

TEST_F(DadosXml, AFolderImportTakesTheOneFileHoldingTheKeyAndMovesItAfterTheSave) {
  Abre();
  const std::string origem = pasta.filePath("entrada").toStdString(), backup = pasta.filePath("backup").toStdString();
  QDir().mkpath(QString::fromStdString(origem));
  f->RGPTIPO->SetItemIndex(1);
  f->RGTipoImportacao->SetItemIndex(1);
  EXPECT_TRUE(f->edtChaveAcesso->Visible());
  EXPECT_TRUE(f->btnImportacaoPasta->Visible());
  EXPECT_FALSE(f->b_arquivo->Visible());
  EXPECT_EQ(f->lblComando->Caption(), "Caminho");

  const auto escolhas = [&](const std::string& caminho, const std::string& destino, const std::string& chave) {
    f->edt_ChaveAcesso->SetText(caminho);
    f->edtCaminhoBackup->SetText(destino);
    f->edtChaveAcesso->SetText(chave);
  };
  struct Caso {
    std::string caminho, destino, chave, mensagem;
  };
  const std::string outra = "50240104252011000110570010000061211000061215";
  const Caso recusas[] = {
      {"", backup, kChave, "É necessário informar o caminho! Por favor Verifique!"},
      {origem, "", kChave, "É necessário informar o caminho de backup dos arquivos! Por favor Verifique!"},
      {origem, backup, "", "É necessário informar a chave a ser localizada! Por favor Verifique!"},
      {origem, backup, "5024", "Informe uma chave válida! Por favor Verifique!"},
      {origem, backup, kChave, "Arquivo xml não encontrado!"},
  };
  Arquivo("entrada/" + outra + "-cte.xml", Cte("3.00", outra));
  Arquivo("entrada/" + kChave + ".txt", Cte("3.00"));  // not an XML file
  for (const Caso& c : recusas) {
    SCOPED_TRACE(c.mensagem);
    escolhas(c.caminho, c.destino, c.chave);
    messages->ExpectDlg(c.mensagem, ui::mtWarning, ui::mbOK);
    EXPECT_EQ(Importa(), "");
    EXPECT_EQ(messages->Pending(), 0u);
  }
  // Two files holding the key: none is imported.
  Arquivo("entrada/" + kChave + "-a.xml", Cte("3.00"));
  Arquivo("entrada/cte-" + kChave + ".xml", Cte("3.00"));
  escolhas(origem, backup, kChave);
  messages->ExpectDlg("Mais de um arquivo xml contém a chave informada: " + kChave + "-a.xml, cte-" + kChave + ".xml",
                      ui::mtWarning, ui::mbOK);
  EXPECT_EQ(Importa(), "");
  EXPECT_EQ(Criadas(), 0);
  // One: imported with the searched key, and moved into the (new) backup folder after the save.
  QFile::remove(QString::fromStdString(origem + "/" + kChave + "-a.xml"));
  EXPECT_EQ(Importa(), "");
  EXPECT_EQ(messages->Pending(), 0u);
  EXPECT_EQ(telas.criadasV3, 1);
  EXPECT_EQ(telas.chave, kChave);
  EXPECT_EQ(telas.especie, "CTE");
  EXPECT_EQ(telas.xml, Cte("3.00"));
  f->moverXML();
  EXPECT_FALSE(QFile::exists(QString::fromStdString(origem + "/cte-" + kChave + ".xml")));
  QFile movido(QString::fromStdString(backup + "/cte-" + kChave + ".xml"));
  ASSERT_TRUE(movido.open(QIODevice::ReadOnly));
  EXPECT_EQ(movido.readAll().toStdString(), Cte("3.00"));
  f->moverXML();  // gone from the source: nothing more
  EXPECT_TRUE(QFile::exists(QString::fromStdString(backup + "/cte-" + kChave + ".xml")));
}

TEST_F(DadosXml, ThePathsChosenAreRememberedForTheUser) {
  Abre();
  EXPECT_EQ(TF_Dados_XML_Novo::carregarRegistro("caminho"), "");
  // A CT-e file typed is remembered as "caminho" and offered as the folder of a folder import.
  CTeArquivo("/dados/ctes/entrada");
  f->edt_ChaveAcesso->OnExit(f->edt_ChaveAcesso);
  EXPECT_EQ(f->edt_ChaveAcesso->Text(), "/dados/ctes/entrada.xml");
  EXPECT_EQ(TF_Dados_XML_Novo::carregarRegistro("caminho"), "/dados/ctes/entrada.xml");
  f->RGTipoImportacao->SetItemIndex(1);
  f->edtCaminhoBackup->SetText("/dados/ctes/importados");
  f->edtCaminhoBackup->OnExit(f->edtCaminhoBackup);
  f->edt_ChaveAcesso->SetText("/dados/ctes");
  f->edt_ChaveAcesso->OnExit(f->edt_ChaveAcesso);
  // The folder chooser remembers its choice as well.
  ui::ExecucaoDialogo anterior = ui::DefineExecucaoDialogo([](ui::CommonDialog& d) {
    auto& p = dynamic_cast<ui::FolderDialog&>(d);
    EXPECT_EQ(p.Directory, "/dados/ctes/importados");
    p.Directory = "/dados/ctes/lidos";
    return true;
  });
  f->btnCaminhoBackup->Click();
  ui::DefineExecucaoDialogo(anterior);
  // A new dialog reads them back.
  ui::Free(f);
  f = ui::Form::Create<TF_Dados_XML_Novo>(nullptr);
  Abre();
  f->RGPTIPO->SetItemIndex(1);
  f->RGTipoImportacao->SetItemIndex(1);
  EXPECT_EQ(f->edt_ChaveAcesso->Text(), "/dados/ctes");
  EXPECT_EQ(f->edtCaminhoBackup->Text(), "/dados/ctes/lidos");
  // An NF-e leaves the preferences alone.
  f->RGPTIPO->SetItemIndex(0);
  EXPECT_EQ(f->edt_ChaveAcesso->Text(), "");
  f->edt_ChaveAcesso->SetText(kChave);
  f->edt_ChaveAcesso->OnExit(f->edt_ChaveAcesso);
  EXPECT_EQ(TF_Dados_XML_Novo::carregarRegistro("caminho"), "/dados/ctes");
  if (const char* dir = std::getenv("TALVO_SCREENSHOT_DIR"); dir && *dir) {
    // The folder import shows every control of the dialog.
    f->RGPTIPO->SetItemIndex(1);
    f->RGTipoImportacao->SetItemIndex(1);
    f->edtChaveAcesso->SetText(kChave);
    f->Show();
    EXPECT_FALSE(ui::SaveReviewShot(f, "TF_Dados_XML_Novo").empty());
    f->Hide();
  }
}

}  // namespace
}  // namespace nota_entrada_teste

// The cleaning routine: accents and symbols by the firm's table, in its order, then the bytes a
// UTF-8 text read as single-byte characters leaves behind; the result trimmed.
TEST(DadosXmlTexto, AccentsSymbolsAndMisreadBytesAreCleanedInTheTablesOrder) {
  const struct {
    const char* entrada;
    const char* esperado;
  } casos[] = {
      {"  Ação & Preço 50% #1 @casa  ", "Acao e Preco 50e e1 acasa"},
      {"nº 12ª ^~´`*", "n 12"},
      {"ÅÆÐØÞßðøþÿ ÝýÜü", "AADOPBOOPy YyUu"},
      {"i»¿<nfe>", "<nfe>"},
      {"A§A£o A© ‡§£©", "Cao e"},
      {"Ã‡Ãƒ", "CAƒ"},  // "Ã" went to "A" before the pair of the whole sequence is reached
      {"sem nada a trocar", "sem nada a trocar"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.entrada);
    EXPECT_EQ(TF_Dados_XML_Novo::retiraCaracteres(c.entrada), c.esperado);
  }
}
