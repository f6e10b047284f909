#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "platform/ui/Controls.h"
#include "platform/ui/Language.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/tests/TestSupport.h"

using namespace ui;

namespace uitest {
namespace {

TEST(Language, TheParameterTextSelectsTheLanguage) {
  const std::pair<const char*, int> cases[] = {
      {"1", 1}, {"2", 2}, {"3", 3}, {" 3 ", 3}, {"", 1}, {"x", 1}, {"3a", 1}, {"7", 1}, {"0", 1}};
  for (auto [text, lang] : cases) {
    SCOPED_TRACE(text);
    LangDispatcher d;
    d.SetActiveLanguage(LangDispatcher::ParseLanguage(text));
    EXPECT_EQ(d.ActiveLanguage(), lang);
  }
}

using Translations = UiTest;

TEST_F(Translations, ScreensFollowTheirOwnApplicationsLanguage) {
  Application other("Other");
  auto make = [](Component* owner) {
    auto* f = Form::Create<Form>(owner, "F_DetailGrid5");
    auto* b = new SpeedButton(f, "B_Sair");
    b->SetCaption("&Sair");
    auto* s = new LangStrings(f, "siLang_F_DetailGrid5");
    s->AddString("IDS_0", {"Deseja excluir registro?", "¿Desea eliminar el registro?", ""});
    s->AddCaption("B_Sair", {"&Sair", "&Salir", "&Exit"});
    return std::make_pair(b, s);
  };
  auto [mineButton, mine] = make(app.get());
  auto [theirButton, theirs] = make(&other);
  app->Language().SetActiveLanguage(Spanish);
  EXPECT_EQ(mine->GetText("IDS_0"), "¿Desea eliminar el registro?");
  EXPECT_EQ(mineButton->Caption(), "&Salir");
  EXPECT_EQ(theirs->GetText("IDS_0"), "Deseja excluir registro?");
  EXPECT_EQ(theirButton->Caption(), "&Sair");
  app->Language().SetActiveLanguage(English);
  EXPECT_EQ(mine->GetText("IDS_0"), "Deseja excluir registro?");  // no English text
  EXPECT_EQ(mineButton->Caption(), "&Exit");
  EXPECT_EQ(mine->GetText("IDS_9"), "");
}

TEST(GridLocalizer, LoadsTheSecondLanguageOrTheOnlyOne) {
  QTemporaryDir dir;
  GridLocalizer none;
  EXPECT_FALSE(none.LoadFromFolder(dir.path().toStdString()));
  EXPECT_FALSE(none.Active());
  EXPECT_EQ(none.Text("sdxGroupByBox", "Arraste"), "Arraste");

  auto write = [&](const char* body) {
    QFile f(QDir(dir.path()).filePath("traducaodevexpress.ini"));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(body);
  };
  write("[English]\nsdxGroupByBox=Drag here\n[Portuguese]\nsdxGroupByBox=Arraste aqui\n[Spanish]\n");
  GridLocalizer three;
  ASSERT_TRUE(three.LoadFromFolder(dir.path().toStdString()));
  EXPECT_EQ(three.LanguageIndex(), 1);
  EXPECT_EQ(three.Text("sdxGroupByBox"), "Arraste aqui");

  write("[Portuguese]\nsdxGroupByBox=Arraste aqui\n");
  GridLocalizer one;
  ASSERT_TRUE(one.LoadFromFolder(dir.path().toStdString()));
  EXPECT_EQ(one.LanguageIndex(), 0);
  EXPECT_TRUE(one.Active());
}

using Screenshots = UiTest;

TEST_F(Screenshots, AHiddenFormIsRenderedToPng) {
  auto* f = app->CreateForm<Form>("F_Foto");
  f->SetCaption("Foto");
  f->SetClientSize(320, 120);
  f->SetColor(Qt::white);
  auto* top = new Panel(f, "Panel_ToolBar");
  top->SetHeight(37);
  top->SetAlign(Align::Top);
  top->SetColor(QColor(0, 0, 128));
  auto* label = new Label(f, "Label1");
  label->SetCaption("Olá");
  label->SetBounds(10, 60, 100, 20);
  QTemporaryDir dir;
  std::string path = QDir(dir.path()).filePath("shots/F_Foto.png").toStdString();
  ASSERT_TRUE(GrabToPng(f, path));
  QImage img(QString::fromStdString(path));
  ASSERT_FALSE(img.isNull());
  EXPECT_EQ(img.size() / img.devicePixelRatio(), QSize(320, 120));
  EXPECT_EQ(QColor(img.pixel(img.width() / 2, 10)), QColor(0, 0, 128));  // the aligned panel
  EXPECT_EQ(QColor(img.pixel(img.width() - 5, img.height() - 5)), QColor(Qt::white));
  EXPECT_FALSE(f->isVisible());

  qputenv("TALVO_SCREENSHOT_DIR", dir.path().toUtf8());
  std::string review = SaveReviewShot(f, "F_Foto");
  qunsetenv("TALVO_SCREENSHOT_DIR");
  EXPECT_EQ(review, QDir(dir.path()).filePath("F_Foto.png").toStdString());
  EXPECT_TRUE(QFile::exists(QString::fromStdString(review)));

  // A fresh build has no review folder yet: its path comes with the folder, so a picture a test
  // saves there by its own means (a report page) is not lost.
  const QString nova = QDir(dir.path()).filePath("nova/pasta");
  qputenv("TALVO_SCREENSHOT_DIR", nova.toUtf8());
  const std::string caminho = ReviewShotPath("Pagina");
  qunsetenv("TALVO_SCREENSHOT_DIR");
  QImage pagina(20, 20, QImage::Format_RGB32);
  pagina.fill(Qt::white);
  EXPECT_TRUE(pagina.save(QString::fromStdString(caminho))) << caminho;
}

}  // namespace
}  // namespace uitest
