// A clerk at the desk of talvo-host on the demo database, on a virtual X display (Xvfb):
// screens opened from the menu and driven with clicks and keys through the window system.
// Review pictures go to the review folder, or to docs/screens with TALVO_UPDATE_SCREENS=1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QTableView>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "database/demo/DemoTemplate.h"
#include "host/HostWindow.h"
#include "platform/db/Connection.h"
#include "host/tests/ClerkDriver.h"
#include "host/tests/VirtualDisplay.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Screenshot.h"

namespace fs = std::filesystem;
using namespace host_test;

namespace {
constexpr const char* kPassword = "Senha-Do-Balcao-5d27";
constexpr const char* kRolePassword = "ROLE9B4QW2";

class HostClerkDesk : public ::testing::Test {
protected:
  void SetUp() override {
    if (!VirtualDisplay::Get().Usable()) GTEST_SKIP() << "no X display (scripts/install-deps installs Xvfb)";
    dir_ = fs::temp_directory_path() / ("talvo-host-balcao-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    db_ = (dir_ / "talvo.db").string();
    database::CopyDemoDatabase(db_, {"DEMO", kPassword, kRolePassword});
    setenv("TALVO_ROLE_PASSWORD", kRolePassword, 1);
    options_.db = db_;
    options_.pluginDir = TALVO_BIN_DIR;
    host_ = host::StartGraphical(options_, kPassword);
    ASSERT_NE(host_, nullptr);
  }
  void TearDown() override {
    // The document manager opened from billing stays with the library's application object
    // until the library unloads; this process keeps the libraries, so it goes here, while
    // the window system is still up.
    std::vector<QPointer<QWidget>> janelas;
    for (QWidget* w : QApplication::topLevelWidgets()) janelas.emplace_back(w);
    for (const QPointer<QWidget>& w : janelas)
      if (auto* f = w ? dynamic_cast<ui::Form*>(w.data()) : nullptr;
          f && (f->Name() == "F_eDoc_Nativo" || f->Name() == "F_eDoc_Servico"))
        ui::Free(f);
    host_.reset();
    fs::remove_all(dir_);
  }
  fs::path dir_;
  std::string db_;
  host::Options options_;
  std::unique_ptr<host::GraphicalHost> host_;
};

// Where the fixed band and the middle show a row differently: "row r: fixed at y1, middle at
// y2" for each visible row whose two bands are not on the same line; empty when aligned.
std::string Misaligned(ui::GridView* grid) {
  grid->Flush();
  // The fixed band's first column, and a middle one scrolled into sight.
  ui::GridColumn* fixo = nullptr;
  ui::GridColumn* meio = nullptr;
  for (int i = 0; i < grid->ColumnCount(); ++i) {
    ui::GridColumn* c = grid->Column(i);
    if (!c->Visible()) continue;
    if (!fixo && grid->ColumnFixed(c) == ui::BandFixed::Left) fixo = c;
    if (meio || grid->ColumnFixed(c) != ui::BandFixed::None) continue;
    for (int r = 0; r < grid->ViewRowCount() && !meio; ++r)
      if (!grid->CellRect(r, c).isEmpty()) meio = c;
  }
  if (!fixo || !meio) return "no fixed band beside the middle";
  std::string out;
  int shown = 0;
  for (int r = 0; r < grid->ViewRowCount(); ++r) {
    const QRect a = grid->CellRect(r, fixo), b = grid->CellRect(r, meio);
    if (!b.isEmpty()) ++shown;
    if (a.isEmpty() != b.isEmpty() || a.top() != b.top() || a.height() != b.height())
      out += "row " + std::to_string(r) + ": fixed at " + std::to_string(a.top()) + ", middle at " +
             std::to_string(b.top()) + "; ";
  }
  if (shown == 0) out += "no row shown";
  return out;
}

// The picture of the whole display around a window and the message over it. On a
// display loaded by the whole parallel run a grab can come back empty: tried again.
bool GrabDisplay(QWidget* around, const std::string& path) {
  QScreen* tela = QGuiApplication::primaryScreen();
  if (!tela) return false;
  for (int tentativa = 0; tentativa < 5; ++tentativa) {
    if (tentativa > 0) Settle();
    QRect area = around->frameGeometry();
    if (QWidget* msg = QApplication::activeModalWidget(); msg && msg != around) area |= msg->frameGeometry();
    if (tela->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(QString::fromStdString(path)))
      return true;
  }
  return false;
}

}  // namespace

// "Digitação de pedidos" from the menu, "Localiza", then the clerk moves through a list
// longer than its window with the keyboard, sorts it by a title and searches again after
// another desk added an order: Nº Pedido and Situação stay on the line of their order's data.
TEST_F(HostClerkDesk, TheOrderListsFixedBandStaysOnItsOrdersRowsThroughScrollsSortsAndANewOrder) {
  Desk desk;
  std::vector<std::string> passos;
  int antes = 0, depois = 0;
  bool rolou = false;
  desk.On("F_DigitacaoPedido", [&](QWidget* w) {
    auto* lista = dynamic_cast<ui::Form*>(w);
    ASSERT_NE(lista, nullptr);
    lista->resize(1000, 360);
    WaitFor([&] { return lista->isActiveWindow(); });
    auto* grid = lista->Find<ui::GridView>("view_Pedido");
    ASSERT_NE(grid, nullptr);
    const auto confere = [&](const std::string& passo) {
      Settle();
      const std::string falha = Misaligned(grid);
      if (!falha.empty()) passos.push_back(passo + ": " + falha);
    };
    Click(lista->Find<ui::SpeedButton>("B_Localiza"));
    WaitFor([&] {
      grid->Flush();
      return grid->ViewRowCount() > 0;
    });
    antes = grid->ViewRowCount();
    confere("searched");
    // Into the list, then down it with the keys.
    QTableView* meio = grid->Table();
    const QRect primeira = grid->CellRect(0, grid->Column(grid->ColumnCount() - 1));
    Click(grid, primeira.isEmpty() ? grid->rect().center() : primeira.center());
    for (int i = 0; i < 12; ++i) Key(meio, Qt::Key_Down);
    confere("twelve rows down");
    Key(meio, Qt::Key_End);
    QTest::keyClick(meio->window()->windowHandle(), Qt::Key_End, Qt::ControlModifier);
    confere("to the end");
    rolou = grid->CellRect(0, grid->Column(0)).isEmpty();
    Key(meio, Qt::Key_PageUp);
    confere("a page up");
    // Sorted by a title of the middle band.
    QHeaderView* titulos = meio->horizontalHeader();
    int secao = -1;
    for (int i = 0; i < titulos->count() && secao < 0; ++i)
      if (!titulos->isSectionHidden(i) && titulos->sectionViewportPosition(i) >= 0) secao = i;
    if (secao >= 0) {
      Click(titulos->viewport(),
            QPoint(titulos->sectionViewportPosition(secao) + titulos->sectionSize(secao) / 2, titulos->height() / 2));
      confere("sorted by a title");
      Key(meio, Qt::Key_End);
      QTest::keyClick(meio->window()->windowHandle(), Qt::Key_End, Qt::ControlModifier);
      confere("sorted, to the end");
    }
    // Another desk adds an order; the search again brings it.
    {
      auto c = db::Connection::OpenFile(db_);
      // A copy of a listed order under the next numbers.
      const int64_t proximo =
          c->QueryValue("SELECT MAX(SEQUENCIAL_PEDIDO) + 1 FROM TALVO_VEN.PEDIDO").AsInteger();
      const int64_t proximoNumero = c->QueryValue("SELECT MAX(NUMERO_PEDIDO) + 1 FROM TALVO_VEN.PEDIDO").AsInteger();
      auto q = c->Prepare("SELECT * FROM TALVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :S");
      q.Bind("S", grid->RecordOfViewRow(0).Value("SEQUENCIAL_PEDIDO"));
      ASSERT_TRUE(q.Step());
      std::string colunas, valores;
      db::Params params;
      for (int i = 0; i < q.ColumnCount(); ++i) {
        const std::string nome = q.ColumnName(i);
        colunas += (i ? ", " : "") + nome;
        valores += (i ? ", :" : ":") + nome;
        db::Value v = q.Column(i);
        if (nome == "SEQUENCIAL_PEDIDO") v = db::Value(proximo);
        if (nome == "NUMERO_PEDIDO") v = db::Value(proximoNumero);
        params.push_back({nome, v});
      }
      c->ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (" + colunas + ") VALUES (" + valores + ")", params);
    }
    Click(lista->Find<ui::SpeedButton>("B_Localiza"));
    WaitFor([&] {
      grid->Flush();
      return grid->ViewRowCount() > antes;
    });
    depois = grid->ViewRowCount();
    confere("searched again with the new order");
    Click(grid, grid->rect().center());
    Key(meio, Qt::Key_End);
    QTest::keyClick(meio->window()->windowHandle(), Qt::Key_End, Qt::ControlModifier);
    confere("the new order at the end");
    Key(meio, Qt::Key_Up);
    Key(meio, Qt::Key_PageUp);
    Key(meio, Qt::Key_Down);
    confere("back up and down");
    EXPECT_TRUE(ui::GrabToPng(lista, ShotPath("host-lista-pedidos-novo-pedido")));
    lista->Close();
  });
  ASSERT_TRUE(ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Digitação de pedidos"));
  EXPECT_EQ(desk.Screens(), std::vector<std::string>{"F_DigitacaoPedido"});
  EXPECT_GT(antes, 8);
  EXPECT_TRUE(rolou) << "a list longer than its window, scrolled to its end";
  EXPECT_EQ(depois, antes + 1) << "the new order listed";
  EXPECT_TRUE(passos.empty()) << ::testing::PrintToString(passos);
}

// "Faturamento" from the menu, every situation listed, load list 5 (billed) ticked and opened
// in the document manager, its authorised note ticked and "Exporta XML": the folder is asked in
// Qt's chooser in Portuguese, opened in the clerk's own folder; cancelled, nothing is written.
TEST_F(HostClerkDesk, ExportaXmlAsksForItsFolderInPortugueseStartingInTheClerksFolder) {
  Desk desk;
  desk.Answers([](const std::string& texto) {
    return texto == "Deseja realmente Exportar o XML?" ? std::string("Sim") : std::string();
  });
  std::string inicial, titulo;
  std::vector<std::string> botoes;
  bool retrato = false, exportou = false;
  int marcadas = 0;
  desk.On("F_Faturamento", [&](QWidget* w) {
    auto* f = dynamic_cast<ui::Form*>(w);
    ASSERT_NE(f, nullptr);
    f->resize(1180, 720);
    WaitFor([&] { return f->isActiveWindow(); });
    for (const char* caixa : {"cbPendentes", "cbAptosFaturar", "cbFaturados", "cbAutorizados"})
      if (auto* c = f->Find<ui::CheckBox>(caixa); c && !c->Checked()) Click(c);
    Click(f->Find<ui::SpeedButton>("B_Localiza"));
    auto* grid = f->Find<ui::GridView>("viewRomaneios");
    ASSERT_NE(grid, nullptr);
    int linha = -1;
    WaitFor([&] {
      grid->Flush();
      for (int r = 0; r < grid->ViewRowCount() && linha < 0; ++r) {
        const ui::GridRecord rec = grid->RecordOfViewRow(r);
        // Load list 5: billed, one of its notes authorised.
        if (rec.Value("SEQUENCIAL_ROMANEIO").AsInteger() == 5 && rec.Value("NOTAS_FISCAIS").AsInteger() > 0) linha = r;
      }
      return linha >= 0;
    });
    if (linha < 0) {
      std::string vistos;
      for (int r = 0; r < grid->ViewRowCount(); ++r)
        vistos += grid->RecordOfViewRow(r).Value("SEQUENCIAL_ROMANEIO").AsString() + ":" +
                  grid->RecordOfViewRow(r).Value("TIPO_ROMANEIO").AsString() + ":" +
                  grid->RecordOfViewRow(r).Value("NOTAS_FISCAIS").AsString() + " ";
      ADD_FAILURE() << "load list 5 not listed: " << vistos;
      f->Close();
      return;
    }
    Click(grid, grid->CellRect(linha, grid->ColumnByFieldName("SELECAO_EDOC")).center());
    WaitFor([&] { return grid->RecordOfViewRow(linha).Value("SELECAO_EDOC").AsInteger() == 1; });
    Click(f->Find<ui::Button>("b_edoc"));
    f->Close();
  });
  const auto gerenciador = [&](QWidget* w) {
    auto* g = dynamic_cast<ui::Form*>(w);
    ASSERT_NE(g, nullptr);
    g->resize(1180, 760);
    WaitFor([&] { return g->isActiveWindow(); });
    Settle();
    auto* notas = g->Find<ui::GridView>("DBTVRomaneio");
    ASSERT_NE(notas, nullptr);
    WaitFor([&] {
      notas->Flush();
      return notas->ViewRowCount() > 0;
    });
    // Only the authorised note ticked: a click on each box that says otherwise.
    for (int r = 0; r < notas->ViewRowCount(); ++r) {
      const bool autorizada = notas->RecordOfViewRow(r).Value("SITUACAO").AsString() == "A";
      if ((notas->RecordOfViewRow(r).Value("SEL").AsInteger() == 1) != autorizada) {
        Click(notas, notas->CellRect(r, notas->ColumnByFieldName("SEL")).center());
        Settle();
      }
      if (notas->RecordOfViewRow(r).Value("SEL").AsInteger() == 1) ++marcadas;
    }
    Click(g->Find<ui::Button>("btnExporta"));
    exportou = true;
    g->Close();
  };
  desk.On("F_eDoc_Nativo", gerenciador);
  desk.On("F_eDoc_Servico", gerenciador);
  desk.On("TalvoPasta", [&](QWidget* w) {
    auto* d = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(d, nullptr);
    WaitFor([&] { return d->isActiveWindow(); });
    Settle();
    inicial = d->directory().absolutePath().toStdString();
    titulo = d->windowTitle().toStdString();
    for (auto* b : d->findChildren<QAbstractButton*>())
      if (b->isVisible() && !b->text().isEmpty()) botoes.push_back(b->text().remove('&').toStdString());
    retrato = ui::GrabToPng(d, ShotPath("host-exporta-xml-pasta"));
    Key(d, Qt::Key_Escape);
  });
  ASSERT_TRUE(ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Faturamento"));
  EXPECT_EQ(marcadas, 1) << "load list 5's authorised note";
  EXPECT_TRUE(exportou) << ::testing::PrintToString(desk.Screens()) << ::testing::PrintToString(desk.Messages());
  EXPECT_EQ(titulo, "Selecione a pasta");
  EXPECT_EQ(inicial, QDir::homePath().toStdString()) << "not the program's own folder";
  EXPECT_NE(std::find(botoes.begin(), botoes.end(), "Cancelar"), botoes.end()) << ::testing::PrintToString(botoes);
  EXPECT_EQ(std::find(botoes.begin(), botoes.end(), "Cancel"), botoes.end()) << ::testing::PrintToString(botoes);
  EXPECT_TRUE(retrato);
  EXPECT_EQ(desk.Messages(), std::vector<std::string>{"Deseja realmente Exportar o XML?"});
}


// "Cadastro de entidades" from the menu, an entity opened with "Altera": its trade name
// retyped, its Razão Social emptied and left. Esc asks "Deseja gravar os dados?"; Sim refuses
// the save in the words the name's field uses and the form stays open with what was typed;
// "Grava" refuses the same way; Esc and Não leave it unsaved.
TEST_F(HostClerkDesk, ASaveRefusedForAnEmptyRequiredFieldKeepsTheFormOpenWithItsEdits) {
  Desk desk;
  int fase = 0;  // 1 closing with Esc and Sim, 2 Grava, 3 closing with Esc and Não
  int refusas = 0;
  const std::string semNome = "O campo Nome deve ser preenchido! ";
  std::function<void()> continua;
  QPointer<ui::Form> detalhe;
  desk.Answers([&](const std::string& texto) {
    if (texto == "Deseja gravar os dados?") return std::string(fase == 3 ? "Não" : "Sim");
    // The refused save of the close question: go on from the form's own loop once it is answered.
    if (texto == semNome && fase == 1 && ++refusas == 1 && detalhe) QTimer::singleShot(200, detalhe.data(), continua);
    return std::string();
  });
  ui::DBEdit* nome = nullptr;
  ui::DBEdit* fantasia = nullptr;
  struct Visto {
    bool aberta;
    std::string fantasia, nome;
  };
  std::vector<Visto> vistos;
  const auto olha = [&] { vistos.push_back({detalhe && detalhe->isVisible(), fantasia->Text(), nome->Text()}); };
  bool retrato = false;
  std::vector<std::string> erros;
  // Grava, then Esc again: run from the form's own loop once the refusal is closed.
  continua = [&] {
    if (!detalhe) return;
    if (!retrato) retrato = GrabDisplay(detalhe, ShotPath("host-entidade-gravacao-recusada"));
    olha();
    fase = 2;
    Click(detalhe->Find<ui::SpeedButton>("B_Grava"));
    Settle();
    if (!detalhe) return;
    olha();
    fase = 3;
    Key(detalhe, Qt::Key_Escape);
  };
  desk.On("F_Erro", [&](QWidget* w) {
    auto* erro = dynamic_cast<ui::Form*>(w);
    ASSERT_NE(erro, nullptr);
    auto* texto = erro->Find<ui::Memo>("Memo1");
    erros.push_back(texto ? texto->Text() : std::string("<no text>"));
    WaitFor([&] { return erro->isActiveWindow(); });
    Settle();
    if (!retrato && detalhe) retrato = GrabDisplay(detalhe, ShotPath("host-entidade-gravacao-recusada"));
    Click(erro->Find<ui::SpeedButton>("SpeedButton1"));
  });
  desk.On("F_Entidade2", [&](QWidget* w) {
    auto* lista = dynamic_cast<ui::Form*>(w);
    ASSERT_NE(lista, nullptr);
    WaitFor([&] { return lista->isActiveWindow(); });
    auto* grid = lista->Find<ui::DBGrid>("ListaEntidades");
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(WaitFor([&] {
      grid->Flush();
      return grid->ViewRowCount() > 0;
    })) << "entities listed";
    Click(grid, grid->CellRect(0, grid->Column(1)).center());
    Click(lista->Find<ui::SpeedButton>("B_Altera"));
    lista->Close();
  });
  desk.On("F_Entidade2_Detalhe", [&](QWidget* w) {
    detalhe = dynamic_cast<ui::Form*>(w);
    ASSERT_NE(detalhe, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(detalhe->windowHandle()));
    ASSERT_TRUE(WaitFor([&] { return detalhe->isActiveWindow(); }));
    Settle();
    nome = detalhe->Find<ui::DBEdit>("dbeRazaoSocial");
    fantasia = detalhe->Find<ui::DBEdit>("dbeNomeFantasia");
    ASSERT_TRUE(nome && fantasia);
    Click(fantasia);
    WaitFor([&] { return fantasia->hasFocus(); });
    QTest::keyClick(detalhe->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    Type(fantasia, "Boa Compra Centro");
    Click(nome);
    WaitFor([&] { return nome->hasFocus(); });
    QTest::keyClick(detalhe->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    Key(nome, Qt::Key_Backspace);
    // Left with Tab: the name's own check says it is missing and takes the clerk back.
    Key(nome, Qt::Key_Tab);
    WaitFor([&] { return !desk.Messages().empty() && QApplication::activeModalWidget() == detalhe; });
    Settle();
    // Esc: the question comes once the form's loop has it.
    fase = 1;
    Key(detalhe, Qt::Key_Escape);
  });
  ASSERT_TRUE(ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Cadastro de entidades"));
  EXPECT_TRUE(erros.empty()) << ::testing::PrintToString(erros);
  ASSERT_EQ(vistos.size(), 2u);
  for (const Visto& v : vistos) {
    EXPECT_TRUE(v.aberta) << "the refused save keeps the form";
    EXPECT_EQ(v.fantasia, "Boa Compra Centro") << "with the trade name typed";
    EXPECT_EQ(v.nome, "");
  }
  EXPECT_FALSE(detalhe && detalhe->isVisible()) << "Esc and Não leave it";
  EXPECT_TRUE(retrato);
  // The name's own check runs again as Grava leaves the field; each refused save says the same.
  EXPECT_EQ(desk.Messages(), (std::vector<std::string>{semNome, "Deseja gravar os dados?", semNome, semNome, semNome,
                                                       "Deseja gravar os dados?"}));
}

// "Digitação de pedidos" from the menu, "Novo", and the header typed with the keys alone:
// representative 390 Tab, client 1 Tab, 1. The client's exit fills its name and sends the
// clerk on to the section the client has, so the second 1 is the section and the client
// stays 1, not 11. A payment condition the client may not use, left with Tab, is refused
// with its message and keeps the clerk in its field, with no description beside it.
TEST_F(HostClerkDesk, TabFromTheOrdersClientMovesOnWithAValidClient) {
  Desk desk;
  desk.Answers([](const std::string& texto) {
    return texto.find("Deseja") != std::string::npos ? std::string("Não") : std::string();
  });
  std::string depoisDoRepresentante, depoisDoCliente, cliente, nome, secao, depoisDaCondicao, condicao, descricao;
  size_t avisosAntes = 0;
  desk.On("F_DigitacaoPedido", [&](QWidget* w) {
    auto* lista = dynamic_cast<ui::Form*>(w);
    ASSERT_NE(lista, nullptr);
    WaitFor([&] { return lista->isActiveWindow(); });
    Click(lista->Find<ui::SpeedButton>("B_Novo"));
    lista->Close();
  });
  desk.On("F_DigitacaoPedidoDetalhe", [&](QWidget* w) {
    auto* d = dynamic_cast<ui::Form*>(w);
    ASSERT_NE(d, nullptr);
    d->resize(1120, 700);
    WaitFor([&] { return d->isActiveWindow(); });
    Settle();
    const auto foco = [&] {
      QWidget* f = QApplication::focusWidget();
      return f ? f->objectName().toStdString() : std::string("<none>");
    };
    auto* representante = d->Find<ui::DBEdit>("DBEdit1");
    auto* codigo = d->Find<ui::DBEdit>("DBEdit4");
    auto* pagamento = d->Find<ui::DBEdit>("DBEdit6");
    ASSERT_TRUE(representante && codigo && pagamento);
    Click(representante);
    WaitFor([&] { return representante->hasFocus(); });
    Type(representante, "390");
    Key(representante, Qt::Key_Tab);
    Settle();
    depoisDoRepresentante = foco();
    Type(codigo, "1");
    Key(codigo, Qt::Key_Tab);
    Settle();
    depoisDoCliente = foco();
    Type(codigo, "1");
    Settle();
    cliente = codigo->Text();
    nome = d->Find<ui::Label>("txtCliente")->Caption();
    if (auto* e = dynamic_cast<ui::Edit*>(QApplication::focusWidget())) secao = e->Text();
    // A condition of no instalments and no authorisation for the client.
    Click(pagamento);
    WaitFor([&] { return pagamento->hasFocus(); });
    QTest::keyClick(d->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    avisosAntes = desk.Messages().size();
    Type(pagamento, "77");
    Key(pagamento, Qt::Key_Tab);
    WaitFor([&] { return desk.Messages().size() > avisosAntes && QApplication::activeModalWidget() == d; });
    Settle();
    depoisDaCondicao = foco();
    condicao = pagamento->Text();
    descricao = d->Find<ui::Label>("txtCondicaoPagamento")->Caption();
    // Emptied, the condition lets the order go unsaved.
    QTest::keyClick(d->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    Key(pagamento, Qt::Key_Backspace);
    d->Close();
  });
  ASSERT_TRUE(ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Digitação de pedidos"));
  EXPECT_EQ(depoisDoRepresentante, "DBEdit4");
  EXPECT_EQ(depoisDoCliente, "DBEdit9") << "on to the client's section";
  EXPECT_EQ(cliente, "1");
  EXPECT_EQ(nome, "Supermercado Boa Compra Ltda");
  EXPECT_EQ(secao, "1");
  ASSERT_GT(desk.Messages().size(), avisosAntes);
  EXPECT_EQ(desk.Messages()[avisosAntes], "Esta Condição de Pagamento não é autorizada para este Cliente!");
  EXPECT_EQ(depoisDaCondicao, "DBEdit6") << "the refused condition keeps the clerk in its field";
  EXPECT_EQ(condicao, "77");
  EXPECT_EQ(descricao, "") << "no description beside a refused code";
}

// A new order left as it opened, its first field focused, asks nothing: what the opening filled in
// is none of the clerk's changes.
TEST_F(HostClerkDesk, ANewOrderLeftUntouchedClosesWithoutAQuestion) {
  Desk desk;
  desk.Answers([](const std::string& texto) {
    return texto.find("Deseja") != std::string::npos ? std::string("Não") : std::string();
  });
  desk.On("F_DigitacaoPedido", [&](QWidget* w) {
    auto* lista = dynamic_cast<ui::Form*>(w);
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(WaitFor([&] { return lista->isActiveWindow(); }));
    Click(lista->Find<ui::SpeedButton>("B_Novo"));
    lista->Close();
  });
  desk.On("F_DigitacaoPedidoDetalhe", [&](QWidget* w) {
    auto* d = dynamic_cast<ui::Form*>(w);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(WaitFor([&] { return d->isActiveWindow(); }));
    Settle();
    // Through the header's first fields without typing.
    for (int i = 0; i < 4; ++i) {
      if (QWidget* f = QApplication::focusWidget()) Key(f, Qt::Key_Tab);
      Settle();
    }
    Click(d->Find<ui::SpeedButton>("B_Sair"));
  });
  ASSERT_TRUE(ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Digitação de pedidos"));
  EXPECT_EQ(desk.Screens(), (std::vector<std::string>{"F_DigitacaoPedido", "F_DigitacaoPedidoDetalhe"}));
  EXPECT_EQ(desk.Messages(), std::vector<std::string>{});
}
