// The lookup dialogs are library singletons: created at load before the error
// dialog, owned by the application object; LibExit frees all but the
// multi-select one, which goes with the application object.
#include <gtest/gtest.h>

#include <QPointer>
#include <algorithm>

#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/C_PesquisaGlobal5Report.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Erro.h"
#include "frame/Frame.h"
#include "platform/ui/testing/QtTestEnvironment.h"

TEST(PesquisaSingletons, CreatedAtLoadInOrderAndReleasedAsTheLibraryGoes) {
  frame::IniciaBiblioteca();
  ASSERT_TRUE(F_PesquisaGlobal && F_PesquisaGlobal2 && F_PesquisaGlobal5 && F_PesquisaGlobal5Report && F_Erro);
  const auto& owned = Application->Components();
  auto pos = [&](ui::Component* c) { return std::find(owned.begin(), owned.end(), c) - owned.begin(); };
  std::vector<ui::Component*> ordem = {F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report,
                                       F_Erro};
  for (size_t i = 0; i < ordem.size(); ++i) {
    EXPECT_EQ(ordem[i]->Owner(), Application);
    if (i > 0) {
      EXPECT_LT(pos(ordem[i - 1]), pos(ordem[i]));
    }
  }
  QPointer<QWidget> report(F_PesquisaGlobal5Report);
  QPointer<QWidget> pesquisa2(F_PesquisaGlobal2);

  frame::LibExit();
  EXPECT_EQ(F_PesquisaGlobal, nullptr);
  EXPECT_EQ(F_PesquisaGlobal2, nullptr);
  EXPECT_EQ(F_PesquisaGlobal5, nullptr);
  EXPECT_TRUE(pesquisa2.isNull());
  EXPECT_FALSE(report.isNull()) << "not freed by LibExit";
  EXPECT_EQ(F_PesquisaGlobal5Report, report.data());

  frame::LiberaAplicacao();
  EXPECT_TRUE(report.isNull());
  EXPECT_EQ(F_PesquisaGlobal5Report, nullptr) << "no dangling global";
}
