// "Documentos" of the managers: the trade-bill list chosen by the company's
// branch and the load list's merchants, the duplicate layout named in the
// configuration, the selection check after the trade bills, settled titles,
// the slips through receivables' bank-slip form (a recorder here).
#include <gtest/gtest.h>

#include "edoc/U_eDocDocumentos.h"
#include "edoc/tests/eDocFrameTestSupport.h"
#include "foundation/LayoutsImpressao.h"
#include "foundation/U_TALVO_Telas.h"

namespace edoc::test {
namespace {

// Presses "Documentos" on a load list and checks which trade-bill list is chosen, which messages
// appear and whether trade bills and slips are asked for. The receivables side is replaced by a
// recorder that writes its calls into counters owned by the fixture. Each scenario sets branch,
// agent, layout name or titles in the database, then runs the whole screen once through the same
// helper. The scratch keys are read during the recorder's calls, as they are empty again when the
// run ends.
struct Chamadas {
  int criados = 0, duplicatas = 0, boletos = 0;
  std::string chave8, chave9;
};

class BoletosGravador : public documentos::BoletosNotas {
public:
  // The counters are held by reference, so they outlive the recorder, which the screen creates and
  // drops by itself.
  BoletosGravador(Chamadas& c, std::function<std::string(int)> chave) : c_(c), chave_(std::move(chave)) { ++c_.criados; }
  bool VisualizaDuplicatas() override {
    ++c_.duplicatas;
    c_.chave8 = chave_(8);
    return true;
  }
  void VisualizaBoletos() override {
    ++c_.boletos;
    c_.chave9 = chave_(9);
  }

private:
  Chamadas& c_;
  std::function<std::string(int)> chave_;
};

class Documentos : public ManagerScreenTest {
protected:
  void SetUp() override {
    ManagerScreenTest::SetUp();
    // Starting point of the tests: branch FRIG, the standard layout, and two billing species, 1
    // for trade bills and 2 for slips. A test changes only what it is about.
    Sql("UPDATE TALVO_FIS.EMPRESA SET RAMO_ATIVIDADE = 'FRIG'");
    Sql("INSERT INTO TALVO.CONFIG_TALVO (IMPRIME_DUPLICATA) VALUES ('padrao')");
    Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, DESCRICAO) VALUES (1, 'CA', 'CARTEIRA')");
    Sql("INSERT INTO TALVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO, DESCRICAO) VALUES (2, 'CO', 'BOLETO')");
    Romaneio(10);
    anterior_ = documentos::DefineBoletos([this](ui::Component*, double) {
      return std::make_unique<BoletosGravador>(chamadas, [this](int k) { return Chave(k); });
    });
  }
  void TearDown() override {
    // The recorder's factory captures the fixture, so the earlier one is put back before the base
    // class tears down.
    documentos::DefineBoletos(anterior_);
    ManagerScreenTest::TearDown();
  }
  // An invoice of load list 10 whose order and title are of species 1 (trade bill) or 2 (slip).
  void NotaCobranca(int id, int numero, int especie, const std::string& situacao = "A", bool baixado = false) {
    Nota(id, 10, numero, situacao);
    // Invoice, order, title and relation share one id, so 101 names the same sale in each table;
    // the species is written to both the order and the title.
    Sql("UPDATE TALVO_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = :e WHERE SEQUENCIAL_PEDIDO = :id", {{"e", especie}, {"id", id}});
    // The title number is the invoice number plus "/1", as in "7001/1". A settled title has a
    // DATA_BAIXA; an open one has null there.
    Sql("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_CLIENTE, "
        "SEQUENCIAL_NOTA_SAIDA, ID_ESPECIE_COBRANCA, VALOR, DATA_BAIXA) VALUES (:id, 1, :n, 7, :id, :e, 1500.5, :b)",
        {{"id", id}, {"n", std::to_string(numero) + "/1"}, {"e", especie},
         {"b", baixado ? db::Value(46010.0) : db::Value()}});
    Sql("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, SEQUENCIAL_TITULO_RECEBER, "
        "SEQUENCIAL_NOTA_SAIDA) VALUES (:id, :id, :id)",
        {{"id", id}});
  }
  // Runs the screen once: load list 10 goes in as the caller's list, all notes are selected,
  // "Documentos" is pressed and the form is cancelled. The frame is returned so that the chosen
  // SQL can be read after the form has closed.
  TF_eDoc_Frame* Documenta() {
    Lista(10);
    auto* f = Nativo();
    dialogs->On(f->ClassName(), [f](ui::Form&) {
      f->b_SelecionarTodos->Click();
      f->btnDocumentos->Click();
      return ui::mrCancel;
    });
    f->gerenciarRomaneio();
    return f;
  }

  Chamadas chamadas;

private:
  documentos::CriaBoletosFn anterior_;
};

TEST_F(Documentos, TheTradeBillListFollowsTheBranchAndTheLoadListsMerchants) {
  NotaCobranca(101, 7001, 1);
  // The client is also the agent of the order, with the merchant's own commission.
  Sql("UPDATE TALVO_FIN.CLIENTE SET ID_ENTIDADE = 70");
  Sql("INSERT INTO TALVO_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (5, 'REVENDA', 'R')");
  // The agent has entity 70, the same as the client, and a commission type of composition 'R'.
  // Together with the order's agent below, this makes the client a merchant.
  Sql("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL, ID_TIPO_COMISSAO) "
      "VALUES (9, 70, 'Mercado Central', 5)");
  Sql("UPDATE TALVO_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 9");
  struct Caso {
    const char* ramo;
    const char* sql;
  };
  // With the same merchant data, FRIG and SOAP choose the merchant list and OUTR the general one,
  // so the branch alone decides here.
  for (const Caso& c : {Caso{"FRIG", documentos::kSqlDuplicataMarchant}, Caso{"OUTR", documentos::kSqlImpressaoDuplicata},
                        Caso{"SOAP", documentos::kSqlDuplicataMarchant}}) {
    Sql("UPDATE TALVO_FIS.EMPRESA SET RAMO_ATIVIDADE = :r", {{"r", std::string(c.ramo)}});
    auto* f = Documenta();
    EXPECT_EQ(f->sql_impressao_duplicata, c.sql) << c.ramo;
  }
  // Without the merchant, the titles of any species; with an agent of commission type 3, the bills without titles.
  Sql("UPDATE TALVO_FIS.EMPRESA SET RAMO_ATIVIDADE = 'FRIG'");
  // Entity 71 no longer matches the client's 70, so the merchant case ends although the agent is
  // still on the order.
  Sql("UPDATE TALVO_FIN.REPRESENTANTE SET ID_ENTIDADE = 71");
  EXPECT_EQ(Documenta()->sql_impressao_duplicata, documentos::kSqlImpressaoDuplicataMetodoC);
  // The type changes its id from 5 to 3, so the agent must follow in the next statement or it
  // would point to a type that is gone.
  Sql("UPDATE TALVO_FIN.TIPO_COMISSAO SET ID_TIPO_COMISSAO = 3");
  Sql("UPDATE TALVO_FIN.REPRESENTANTE SET ID_TIPO_COMISSAO = 3");
  EXPECT_EQ(Documenta()->sql_impressao_duplicata, documentos::kSqlDuplicataSemTitulo);
  // Three branch runs and the two after them each asked for trade bills once.
  EXPECT_EQ(chamadas.duplicatas, 5);
  EXPECT_EQ(chamadas.chave8, "101");
  EXPECT_EQ(Chave(7) + Chave(8) + Chave(9), "");  // cleared at the end
}

TEST_F(Documentos, TheDuplicateLayoutTheSelectionCheckAndSettledTitles) {
  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    std::vector<std::pair<std::string, ui::MsgDlgType>> mensagens;
    int duplicatas, boletos;
  };
  const std::string baixados =
      "Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser feito direto no programa de Títulos "
      "a Receber.";
  // Each case gives its preparation, the messages in the order they must appear, and the expected
  // calls for trade bills and slips.
  const std::vector<Caso> casos = {
      {"\"padrao\" in any case previews the standard report", [this] { NotaCobranca(101, 7001, 1); }, {}, 1, 0},
      {"an unknown name stops before the slips",
       [this] {
         // The name has blanks and small letters, while the message shows XPTO: it is trimmed and
         // put in upper case. Note 102 is a slip that would show if the run went on.
         Sql("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_DUPLICATA = ' xpto '");
         NotaCobranca(101, 7001, 1);
         NotaCobranca(102, 7002, 2);
       },
       {{"Layout de Duplicata (XPTO) não homologado para o eDoc! Verifique os parametros de configuração do sistema.",
         ui::mtWarning}},
       0, 0},
      {"an accepted export name the library does not have: said, and the run goes on",
       [this] {
         // Unlike the unknown name, this one does not end the run. The failed export gives the
         // first message, then the settled title of note 102 gives the second, so neither counter
         // moves.
         Sql("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_DUPLICATA = 'ex_edoc_impressao_duplicata_dranvik'");
         NotaCobranca(101, 7001, 1);
         NotaCobranca(102, 7002, 2, "A", true);
       },
       {{"Não foi possível executar a impressão da(s) duplicata(s)!", ui::mtError}, {baixados, ui::mtWarning}},
       0, 0},
      {"a typing note is refused after the trade bills",
       [this] {
         // Note 7001 has its trade bill shown before the check meets 7002, still in status "D".
         // Hence one trade-bill call and no slips.
         NotaCobranca(101, 7001, 1);
         NotaCobranca(102, 7002, 2, "D");
       },
       {{"Não é permitido a impressão dos Documentos da(s) nota(s) 7002 pois somente é permitido a impressão de "
         "Documentos de notas fiscais Autorizadas ou Emitidas em Contingência! ",
         ui::mtWarning}},
       1, 0},
      {"settled titles", [this] { NotaCobranca(102, 7002, 2, "A", true); }, {{baixados, ui::mtWarning}}, 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The cases share one database and reuse ids 101 and 102, so the rows of the case before must
    // go first.
    for (const char* t : {"TALVO_NFE.NOTA_FISCAL", "TALVO_MAT.NOTA_SAIDA", "TALVO_VEN.PEDIDO", "TALVO_FIN.TITULO_RECEBER",
                          "TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER"})
      Sql(std::string("DELETE FROM ") + t);
    Sql("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_DUPLICATA = 'Padrao'");
    chamadas = {};
    c.prepara();
    for (const auto& [texto, tipo] : c.mensagens) messages->ExpectDlg(texto, tipo, ui::mbOK);
    Documenta();
    // Checked inside the loop, so a message that did not appear is reported under its own case.
    messages->VerifyDone();
    EXPECT_EQ(chamadas.duplicatas, c.duplicatas);
    EXPECT_EQ(chamadas.boletos, c.boletos);
  }
}

TEST_F(Documentos, AnAcceptedLayoutNameCallsTheLibrarysExportWithTheScreen) {
  static std::string lista, chave8;
  // The export has no captures, so it fits the table's plain function pointer. The configured name
  // leads to this export, which calls the layout registered below by name and passes the pointer
  // on untouched.
  static void (*exporta)(void*) = [](void* p) { ImprimeLayout("ImprimeDuplicataEdocTeste", TipoImpressao::DuplicataEdoc, p); };
  static const ExportacaoImpressao tabela[] = {
      {"ex_edoc_impressao_duplicata_bralmira", TipoImpressao::DuplicataEdoc, "ImprimeDuplicataEdocTeste", exporta, nullptr}};
  RegistraExportacoesImpressao(tabela, 1);
  RegistraLayoutImpressao("ImprimeDuplicataEdocTeste", TipoImpressao::DuplicataEdoc, LayoutImpressao([this](void* p) {
    // The pointer received is the address of a frame pointer, not the frame itself, so it is cast
    // and dereferenced once.
    TF_eDoc_Frame* tela = *static_cast<TF_eDoc_Frame**>(p);
    lista = tela->sql_impressao_duplicata;
    chave8 = Chave(8);
  }));
  // Blanks and capitals around the registered name must not prevent the match.
  Sql("UPDATE TALVO.CONFIG_TALVO SET IMPRIME_DUPLICATA = ' Ex_Edoc_Impressao_Duplicata_Bralmira '");
  NotaCobranca(101, 7001, 1);
  Documenta();
  // The layout captures this fixture, so it must leave the global registry before the test ends.
  RemoveLayoutImpressao("ImprimeDuplicataEdocTeste");
  RemoveExportacaoImpressao("ex_edoc_impressao_duplicata_bralmira");
  EXPECT_EQ(lista, documentos::kSqlImpressaoDuplicataMetodoC);
  EXPECT_EQ(chave8, "101");
  // The library's export takes the place of the standard report, so the recorder is not asked for
  // trade bills.
  EXPECT_EQ(chamadas.duplicatas, 0);
}

TEST_F(Documentos, WithoutReceivablesTheSlipsAreNotAvailable) {
  // An empty factory stands for a program without receivables. The refusal is named "Duplicatas",
  // as the trade bill is the first thing needed.
  const auto instalado = documentos::DefineBoletos({});
  NotaCobranca(101, 7001, 1);
  messages->ExpectDlg(TextoFuncaoNaoDisponivel("Duplicatas"), ui::mtInformation, ui::mbOK);
  Documenta();
  documentos::DefineBoletos(instalado);
}

}  // namespace
}  // namespace edoc::test
