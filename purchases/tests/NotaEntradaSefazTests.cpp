// The access key of a purchase invoice checked with the tax authority on its header form, against
// loopback fakes of the XML store and of the document manager: each situation the store gives,
// the synchronisation a key it does not know asks for (with its replies), the settings it needs,
// and the save refused after a cancelled key.
#include <gtest/gtest.h>

#include <cstdlib>

#include "NotaEntradaFixture.h"
#include "edoc/tests/FakeManagerService.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screenshot.h"
#include "purchases/WS_MDE.h"
#include "purchases/tests/FakeXmlStore.h"

namespace nota_entrada_teste {
namespace {

class NotaEntradaSefaz : public NotaEntradaFixture {
public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    ::setenv("TALVO_XML_STORE_URL", store.url().c_str(), 1);
    setenv("TALVO_XML_SENHA", "s3nha", 1);
    Sql("INSERT INTO TALVO_NFE.PARAMETROS (CODIGO_EMPRESA, XML_HOST, XML_PORTA, XML_GRUPO, XML_USUARIO,"
        " EDOC_DELIMITADOR) VALUES (1, '127.0.0.1', :p, 'grupo1', 'compras', '|')",
        {{"p", manager.port()}});
    Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, CONSULTA_CHAVE_ACESSO_SEFAZ) VALUES (1, 1)");
  }
  void TearDown() override {
    ::unsetenv("TALVO_XML_STORE_URL");
    NotaEntradaFixture::TearDown();
  }

  // A new NF-e on the shown form, its key typed and the key box left.
  void NovaComChave(const std::string& chave) {
    if (!lista) Lista();
    D().MainTable = &Q();
    D().PausaResultadoMs = 0;
    Q().Insert();
    D().FormShowDetalhe(&D());
    C("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(1);
    D().DBEdit28Exit(D().DBEdit_Categoria);
    C("CODIGO_MODELO_DOCUMENTO").SetAsString("55");
    D().DBEdtModeloDocumentoExit(D().DBEdit_Modelo);
    ASSERT_TRUE(D().pnlConsultaSefaz->Visible());
    C("CHAVE_ACESSO_NFE").SetAsString(chave);
    D().DBEdit_ChaveAcessoNFe->Refresh();
    D().DBEdit_ChaveAcessoNFeExit(D().DBEdit_ChaveAcessoNFe);
  }
  std::string Rotulo() { return D().LblResultadoSefaz->Visible() ? D().LblResultadoSefaz->Caption() : "-"; }
  std::string Icone() {
    return std::string(D().SBResultadoSefazOk->Visible() ? "ok" : "") + (D().SBResultadoSefazErro->Visible() ? "erro" : "");
  }

  FakeXmlStore store;
  edoc::test::FakeManagerService manager;
};

// Each answer of the store and of the synchronisation: icon, label, the state the save checks read,
// the messages, and how many times each service was called.
TEST_F(NotaEntradaSefaz, EachSituationOfTheKey) {
  const std::string naoLocalizada =
      "Nota não localizada na SEFAZ! Pode ser que existam Documentos que não foram sincronizados!\r"
      "Por favor, informe a Data de Entrada e Emissão da nota, verifique clicando no botão\r"
      "\"Sincronizar com SEFAZ\" e repita a operação! ";
  struct Caso {
    const char* nome;
    const char* situacao;      // what the store holds for the key (nullptr: nothing)
    const char* distribuicao;  // the synchronisation's reply
    const char* mensagem;      // the error shown
    const char* icone, *rotulo, *erro;
    int consultas, sincronizacoes;
  };
  const Caso casos[] = {
      {"authorised", "AUTORIZADA", nullptr, nullptr, "ok", "-", "N", 1, 0},
      {"cancelled", "CANCELADA", nullptr,
       "Não é permitido gravar essa Nota pois ela se encontra CANCELADA na SEFAZ! Por favor, verifique!", "erro",
       "Nota CANCELADA na SEFAZ!", "CANCELADA", 1, 0},
      {"denied, named", "DENEGADA", nullptr,
       "Não é permitido gravar essa Nota pois ela se encontra DENEGADA na SEFAZ! Por favor, verifique!", "erro",
       "Nota DENEGADA na SEFAZ!", "DENEGADA", 1, 0},
      {"not found, 137", nullptr, "137|Nenhum documento localizado", naoLocalizada.c_str(), "erro",
       "Nota não localizada na SEFAZ! Tente a opção Sincronizar!", "NÃO LOCALIZADA", 2, 1},
      {"not found, 138", nullptr, "138|Documentos localizados", naoLocalizada.c_str(), "erro",
       "Nota não localizada na SEFAZ! Tente a opção Sincronizar!", "NÃO LOCALIZADA", 2, 1},
      {"not found, 656", nullptr, "656|Consumo indevido", nullptr, "", "Consumo indevido, tente mais tarde.",
       "NÃO LOCALIZADA", 1, 1},
      {"not found, service exception", nullptr, "EXCEPTION,EspdAPIWebAuthenticationException,Usuário não autorizado",
       nullptr, "erro", "Usuário não autorizado", "NÃO LOCALIZADA", 1, 1},
      {"not found, other reply", nullptr, "Erro|Serviço parado", nullptr, "erro", "Erro\nServiço parado",
       "NÃO LOCALIZADA", 1, 1},
  };
  int consultas = 0, sincronizacoes = 0;
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    // Each case on a key of its own.
    const std::string esta = Chave(600 + consultas, 1, hoje);
    if (k.situacao) store.adiciona({esta, k.situacao, "11222333000181", "30/12/2026"});
    if (k.distribuicao) manager.setRoteiroDistribuicao({k.distribuicao});
    if (k.mensagem) Espera(k.mensagem);
    NovaComChave(esta);
    EXPECT_EQ(Icone(), k.icone);
    EXPECT_EQ(Rotulo(), k.rotulo);
    EXPECT_EQ(D().ErroChaveAcessoSefaz, k.erro);
    EXPECT_EQ(messages->Pending(), 0u);
    EXPECT_TRUE(D().TimerSefaz->Enabled());
    const auto chamadas = store.chamadas();
    ASSERT_EQ(static_cast<int>(chamadas.size()), consultas + k.consultas);
    EXPECT_EQ(manager.distribuicoes(), sincronizacoes + k.sincronizacoes);
    // Every query: the action from the template, the company, the group, the key alone.
    for (size_t i = consultas; i < chamadas.size(); ++i) {
      EXPECT_EQ(chamadas[i].acao, "urn:U_PLV-IPLV#ConsultaNotasDestinadas");
      EXPECT_EQ(chamadas[i].parametros.at("cnpj"), "11222333000181");
      EXPECT_EQ(chamadas[i].parametros.at("grupo"), "grupo1");
      EXPECT_EQ(chamadas[i].parametros.at("limit"), "50");
      EXPECT_EQ(chamadas[i].parametros.at("customwhere"), " chave like '" + esta + "'");
      // No issue date: the fortnight up to the entry date.
      EXPECT_EQ(chamadas[i].parametros.at("datainicial"), db::FormatDateTime("dd/mm/yyyy", hoje - 15));
      EXPECT_EQ(chamadas[i].parametros.at("datafinal"), db::FormatDateTime("dd/mm/yyyy", hoje));
    }
    // The review pictures of the key panel with each icon.
    const std::string foto = k.situacao && std::string(k.situacao) == "AUTORIZADA" ? "ok"
                             : k.situacao && std::string(k.situacao) == "CANCELADA" ? "cancelada"
                             : k.sincronizacoes && consultas == 3 ? "naolocalizada"
                                                                  : "";
    if (!foto.empty()) {
      D().resize(1100, 720);
      ui::Application::ProcessMessages();
      EXPECT_FALSE(ui::SaveReviewShot(&D(), "TF_Nota_Entrada_Detalhe_Novo-chave-" + foto).empty());
    }
    consultas = static_cast<int>(chamadas.size());
    sincronizacoes = manager.distribuicoes();
    // Leaving the box again with the same key asks nobody.
    D().DBEdit_ChaveAcessoNFeExit(D().DBEdit_ChaveAcessoNFe);
    EXPECT_EQ(static_cast<int>(store.chamadas().size()), consultas);
    // The timer hides the label.
    D().TimerSefaz->Tick();
    EXPECT_FALSE(D().LblResultadoSefaz->Visible());
    Q().Cancel();
  }
  // The synchronisation is the document manager's fetch of the documents addressed to the company,
  // identified by the company's cookie.
  const auto pedidos = manager.requests();
  ASSERT_FALSE(pedidos.empty());
  const edoc::test::ManagerRequest& p = pedidos.back();
  EXPECT_EQ(p.method, "POST");
  EXPECT_EQ(p.path, "/ManagerAPIWeb/nfe/envia");
  EXPECT_EQ(p.fields.at("arquivo"), "Documento=dfe");
  EXPECT_NE(p.cookie.find("ManagerAPIWeb=cnpj=11222333000181&grupo=grupo1&usuario=compras&senha=s3nha;"),
            std::string::npos);
}

// A cancelled key refuses the header's save; an issue date narrows the period to issue..entry.
TEST_F(NotaEntradaSefaz, ACancelledKeyRefusesTheSave) {
  const std::string chave = Chave(502, 1, hoje);
  store.adiciona({chave, "CANCELADA", "11222333000181", "30/12/2026"});
  Espera("Não é permitido gravar essa Nota pois ela se encontra CANCELADA na SEFAZ! Por favor, verifique!");
  NovaComChave(chave);
  ASSERT_EQ(D().ErroChaveAcessoSefaz, "CANCELADA");
  Espera("Não é permitido gravar essa Nota com a Chave de acesso " + chave +
         " pois ela se encontra com a situação CANCELADA, na SEFAZ! Por favor,verifique! ");
  EXPECT_THROW(D().Grava(), ui::EAbort);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA"), 0);
  // With an issue date the store is asked from it to the entry date; the Sincronizar button asks again.
  C("DATA_EMISSAO").SetAsDateTime(hoje - 3);
  Espera("Não é permitido gravar essa Nota pois ela se encontra CANCELADA na SEFAZ! Por favor, verifique!");
  D().SBSinconizaSEFAZ->Click();
  const auto chamadas = store.chamadas();
  ASSERT_EQ(chamadas.size(), 2u);
  EXPECT_EQ(chamadas[1].parametros.at("datainicial"), db::FormatDateTime("dd/mm/yyyy", hoje - 3));
  EXPECT_EQ(messages->Pending(), 0u);
  Q().Cancel();
}

// What is not an access key is never sent; missing settings are named and stop the check; the
// store is only ever asked at the configured address.
TEST_F(NotaEntradaSefaz, SettingsAndKeysThatAreNotSent) {
  NovaComChave("5026' OR chave like '%");
  EXPECT_TRUE(store.chamadas().empty());
  EXPECT_EQ(Icone(), "erro");
  EXPECT_EQ(D().ErroChaveAcessoSefaz, "NÃO LOCALIZADA");
  Q().Cancel();

  Sql("UPDATE TALVO_NFE.PARAMETROS SET XML_HOST = NULL");
  setenv("TALVO_XML_SENHA", " ", 1);
  try {
    NovaComChave(Chave(503, 1, hoje));
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Atenção! Host não configurado para CNPJ 11222333000181");
  }
  // The last missing setting is the one named.
  EXPECT_EQ(D().LblResultadoSefaz->Caption(), "Atenção! Senha não configurada!");
  EXPECT_TRUE(D().TimerSefaz->Enabled());
  Q().Cancel();

  ::unsetenv("TALVO_XML_STORE_URL");
  EXPECT_THROW(ws_mde::GetIPLV(), std::runtime_error);
  EXPECT_EQ(ws_mde::GetIPLV(false, store.url() + ws_mde::kCaminhoSoap)->Transporte().settings().url,
            store.url() + "/XmlDbWS.dll/soap/IPLV");
  EXPECT_EQ(ws_mde::AcaoSoap("XmlArmazenado"), "urn:U_PLV-IPLV#XmlArmazenado");
}

// The icon beside the key is this key's: a new invoice starts without one, and a check that fails
// (here the store's address gone) does not leave the previous key's OK standing.
TEST_F(NotaEntradaSefaz, AnEarlierKeysIconNeverStandsForAnother) {
  const std::string autorizada = Chave(504, 1, hoje);
  store.adiciona({autorizada, "AUTORIZADA", "11222333000181", "30/12/2026"});
  NovaComChave(autorizada);
  ASSERT_EQ(Icone(), "ok");
  Q().Cancel();
  Q().Insert();
  D().FormShowDetalhe(&D());
  EXPECT_EQ(Icone(), "");
  Q().Cancel();

  NovaComChave(autorizada);
  ASSERT_EQ(Icone(), "ok");
  ::unsetenv("TALVO_XML_STORE_URL");
  C("CHAVE_ACESSO_NFE").SetAsString(Chave(505, 1, hoje));
  D().DBEdit_ChaveAcessoNFe->Refresh();
  EXPECT_THROW(D().DBEdit_ChaveAcessoNFeExit(D().DBEdit_ChaveAcessoNFe), std::runtime_error);
  EXPECT_EQ(Icone(), "");
  Q().Cancel();
}

}  // namespace
}  // namespace nota_entrada_teste
