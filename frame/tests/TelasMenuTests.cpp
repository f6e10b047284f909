// The screens the ERP's own menu opens: the plug-ins' one entry lists them and
// opens one by name, and the title list opens as a form export's screen does,
// on the current company's open titles.
#include <gtest/gtest.h>
#include <dlfcn.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "finance/U_Titulo_Receber_Novo.h"
#include "frame/TelasMenu.h"
#include "frame/tests/TelaExportadaTeste.h"

namespace {

std::vector<std::string> abertas;
void AbreA(bool modal) { abertas.push_back(std::string("A modal=") + (modal ? "1" : "0")); }
void AbreB(bool modal) { abertas.push_back(std::string("B modal=") + (modal ? "1" : "0")); }

TEST(TelasMenu, ListsItsTableAndOpensTheScreenNamedOrSaysItHasNone) {
  const std::vector<frame::TelaMenu> telas = {{"TF_A", "Tela A", AbreA}, {"TF_B", "Tela B", AbreB}};
  EXPECT_EQ(frame::TelasMenu(telas, "", false), "TF_A\tTela A\nTF_B\tTela B\n");
  EXPECT_EQ(frame::TelasMenu({}, "", false), "");
  abertas.clear();
  EXPECT_EQ(frame::TelasMenu(telas, "TF_B", true), "");
  EXPECT_EQ(frame::TelasMenu(telas, "TF_A", false), "");
  EXPECT_EQ(abertas, (std::vector<std::string>{"B modal=1", "A modal=0"}));
  try {
    frame::TelasMenu(telas, "TF_C", true);
    ADD_FAILURE() << "an unknown screen opened";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "A biblioteca não tem a tela TF_C.");
  }
  EXPECT_EQ(abertas.size(), 2u);
}

// Each plug-in's entry, as the host reads it when it loads the library.
TEST(TelasMenu, EachPluginListsItsScreensUnderTheirCaptions) {
  const std::pair<const char*, const char*> casos[] = {
      {"libbillingpatch.so", "TF_Titulo_Receber_Novo\tTítulos a Receber\nTF_Nota_Entrada_Novo\tNotas Entrada\nTF_Titulo_Pagar\tTítulo a "
                             "Pagar\n"},
      {"liborderpatch.so", "TF_Solicita_Alteracao_Limite_Credito\tSolicitação de Limite de Crédito\n"
                             "TF_LiberacaoPreco\tLiberação de Preço\n"
                             "TF_DevolucaoMercadoria\tDevolução de Produtos\n"},
  };
  for (const auto& [arquivo, lista] : casos) {
    void* lib = dlopen((std::string(TALVO_BIN_DIR) + "/" + arquivo).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto entrada = reinterpret_cast<const char* (*)(const char*, bool)>(dlsym(lib, "TalvoTelasMenu"));
    ASSERT_NE(entrada, nullptr) << arquivo;
    EXPECT_EQ(std::string(entrada("", false)), lista) << arquivo;
    EXPECT_EQ(std::string(entrada(nullptr, false)), lista) << "no name lists too";
    // The credit-request list is no longer an export of its own.
    EXPECT_EQ(dlsym(lib, "Ex_F_Solicita_Alteracao_Limite_Credito"), nullptr) << arquivo;
    dlclose(lib);
  }
}

class TituloReceberExportado : public TelaExportadaTeste {
protected:
  void SetUp() override {
    TelaExportadaTeste::SetUp();
    EntraNaEmpresa("FINANCEIRO", "FRIG");
    session->Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Agropecuária Campo Claro')");
    session->Execute("UPDATE TALVO_FIS.EMPRESA SET CODIGO_INDICE = 1");
    session->Execute("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT USER, CODIGO_EMPRESA"
                     " FROM TALVO_FIS.EMPRESA");
    session->Execute("INSERT INTO TALVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')");
    session->Execute("INSERT INTO TALVO.CONFIG_TALVO (MOEDA_NACIONAL) VALUES (1)");
    session->Execute("INSERT INTO TALVO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'Receitas', 'R')");
    session->Execute("INSERT INTO TALVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO)"
                     " VALUES (3201, 'Venda de subprodutos', 1)");
    session->Execute("INSERT INTO TALVO_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO)"
                     " VALUES (1, 'DM', 'Duplicata')");
    const double hoje = std::floor(session->SysDate());
    // Company 1: two open titles (one overdue) and a settled one; company 2: an open one.
    struct Titulo {
      int chave, empresa, vencimento;
      bool baixado;
    } titulos[] = {{1, 1, 10, false}, {2, 1, -5, false}, {3, 1, 10, true}, {4, 2, 10, false}};
    for (const Titulo& t : titulos)
      session->ExecuteWith(
          "INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,"
          " NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, ORIGEM, MANUAL, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR,"
          " CODIGO_INDICE, USUARIO_CRIACAO, DATA_BAIXA)"
          " VALUES (:k, :e, :e, :n, 1, 3201, 'D', 1, :h, :v, :v, 100, 1, USER, :b)",
          {{"k", t.chave},
           {"e", t.empresa},
           {"n", "T-" + std::to_string(t.chave)},
           {"h", hoje, true},
           {"v", hoje + t.vencimento, true},
           {"b", t.baixado ? db::Value(hoje) : db::Value(), true}});
  }
};

TEST_F(TituloReceberExportado, TheListOpensModalOnTheCompanysOpenTitlesAndIsFreedAfterwards) {
  std::vector<std::string> vistos;
  dialogs->On("TF_Titulo_Receber_Novo", [&](ui::Form& f) {
    auto& lista = static_cast<TF_Titulo_Receber_Novo&>(f);
    EXPECT_EQ(F_Titulo_Receber_Novo, &lista) << "the detail and the dialogs reach the list through it";
    EXPECT_EQ(lista.EmpresaSelecionada(), 1);
    db::Query& q = lista.Q_Titulo_Receber;
    for (q.First(); !q.Eof(); q.Next()) vistos.push_back(q.FieldByName("NUMERO_TITULO").AsString());
    return ui::mrOk;
  });
  frame::Ex_TF_Titulo_Receber_Novo(true);
  EXPECT_EQ(dialogs->Count("TF_Titulo_Receber_Novo"), 1);
  EXPECT_EQ(vistos, (std::vector<std::string>{"T-1"})) << "open and not yet due, as the boxes start";
  EXPECT_EQ(F_Titulo_Receber_Novo, nullptr) << "freed after the modal show";

  // A server clock more than three hours off: the warning, and no list.
  session->SetClockOffset(-(3.0 / 24 + 1.0 / 1440));
  messages->ExpectDlg("Data/hora do servidor é muito diferente do computador local.", ui::mtWarning, ui::mbOK);
  frame::Ex_TF_Titulo_Receber_Novo(true);
  EXPECT_EQ(dialogs->Count("TF_Titulo_Receber_Novo"), 1);
  EXPECT_EQ(F_Titulo_Receber_Novo, nullptr);
}

}  // namespace
