// The common dialog components answered through the replaceable hook.
#include <gtest/gtest.h>

#include "platform/ui/Dialogs.h"

namespace ui {
namespace {

TEST(Dialogs, TheHookAnswersEveryDialogAndAnEmptyOneIsRestored) {
  Component dono;
  auto* salvar = new SaveDialog(&dono, "SaveDialog1");
  auto* impressora = new PrintDialog(&dono, "PrintDialog1");
  std::vector<std::string> vistos;
  auto anterior = DefineExecucaoDialogo([&](CommonDialog& d) {
    vistos.push_back(d.Name());
    if (auto* s = dynamic_cast<SaveDialog*>(&d)) s->FileName = "/tmp/relatorio";
    if (auto* p = dynamic_cast<PrintDialog*>(&d)) p->Copies = 3;
    return d.Name() == "SaveDialog1";
  });
  EXPECT_TRUE(salvar->Execute());
  EXPECT_EQ(salvar->FileName, "/tmp/relatorio");
  EXPECT_FALSE(impressora->Execute());
  EXPECT_EQ(impressora->Copies, 3);
  EXPECT_EQ(vistos, (std::vector<std::string>{"SaveDialog1", "PrintDialog1"}));
  EXPECT_FALSE(DefineExecucaoDialogo(anterior) == nullptr);
}

TEST(Dialogs, TheFolderDialogIsAnsweredByTheHookAndACancelKeepsTheStartingFolder) {
  Component dono;
  auto* pasta = new FolderDialog(&dono, "siSelecionaPasta");
  pasta->Directory = "/home/faturamento";
  for (bool confirma : {false, true}) {
    auto anterior = DefineExecucaoDialogo([&](CommonDialog& d) {
      auto* f = dynamic_cast<FolderDialog*>(&d);
      EXPECT_NE(f, nullptr);
      if (f && confirma) f->Directory = "/tmp/notas";
      return confirma;
    });
    EXPECT_EQ(pasta->Execute(), confirma);
    EXPECT_EQ(pasta->Directory, confirma ? "/tmp/notas" : "/home/faturamento");
    DefineExecucaoDialogo(anterior);
  }
}

TEST(Dialogs, TheOpenDialogTakesTheChosenFileOnlyWhenConfirmed) {
  Component dono;
  auto* abrir = new OpenDialog(&dono, "OpenDialog1");
  abrir->FileName = "/tmp/anterior.txt";
  for (bool confirma : {false, true}) {
    std::string inicial;
    auto anterior = DefineExecucaoDialogo([&](CommonDialog& d) {
      auto* o = dynamic_cast<OpenDialog*>(&d);
      EXPECT_NE(o, nullptr);
      if (!o) return false;
      inicial = o->InitialDir;
      if (confirma) o->FileName = "/tmp/retorno.txt";
      return confirma;
    });
    abrir->InitialDir = "/srv/armazem";
    EXPECT_EQ(abrir->Execute(), confirma);
    EXPECT_EQ(inicial, "/srv/armazem");
    EXPECT_EQ(abrir->FileName, confirma ? "/tmp/retorno.txt" : "/tmp/anterior.txt");
    DefineExecucaoDialogo(anterior);
  }
}

TEST(Dialogs, TheDefaultExtensionGoesOnlyOnNamesWithoutOne) {
  SaveDialog d(nullptr);
  d.DefaultExt = "xlsx";
  struct Caso {
    std::string nome, esperado;
  };
  for (const Caso& c : std::vector<Caso>{{"/tmp/a", "/tmp/a.xlsx"},
                                         {"/tmp/a.pdf", "/tmp/a.pdf"},
                                         {"/tmp/pasta.v2/a", "/tmp/pasta.v2/a.xlsx"},
                                         {"", ""}})
    EXPECT_EQ(d.WithDefaultExt(c.nome), c.esperado) << c.nome;
  d.DefaultExt.clear();
  EXPECT_EQ(d.WithDefaultExt("/tmp/a"), "/tmp/a");
}

}  // namespace
}  // namespace ui
