// A clerk in talvo-host on the demo database closes and reopens purchase invoices ("Módulos" →
// "Notas Entrada" → "&Altera" → "&Fechar Nota"): draft 6300, as its purchase order, closes
// "FECHADA" after the database's validation and its button turns "&Reabrir Nota"; draft 6302,
// above the order's price, closes "DIVERGÊNCIAS" showing "Detalhes Divergências"; the closed 6303 in
// a closed apuration is refused; "&Reabrir Nota" opens 6300 again. Runs on a virtual X display with
// the real billing plug-in, on the run's back-end.
#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "host/tests/ClerkDriver.h"
#include "host/tests/NotaEntradaClerk.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Screenshot.h"

namespace {

constexpr const char* kPassword = "Senha-Do-Fechamento-Da-Nota-3e82";
constexpr const char* kRolePassword = "ROLEF3CHAM3NT0";

using host_test::Desk;
using host_test::Settle;
using host_test::ShotPath;
using host_test::WaitFor;
using host_test::nota_entrada::Clica;
using host_test::nota_entrada::NaTela;
using host_test::nota_entrada::Todas;

class HostNotaEntradaFechamento : public host_test::nota_entrada::Balcao {
protected:
  HostNotaEntradaFechamento() : Balcao("talvo-host-nota-entrada-fechamento", kPassword, kRolePassword) {}

  // "Módulos" → "Notas Entrada", the closed invoices shown too, each of `chaves` opened with "&Altera".
  void AbreTodas(Desk& balcao, std::vector<int> chaves) {
    bool lista = false;
    balcao.On("F_Nota_Entrada_Novo", NaTela([&lista, chaves](ui::Form& l) {
      lista = true;
      WaitFor([&] { return l.isActiveWindow(); });
      auto* fechadas = l.Find<ui::CheckBox>("CkbFechadas");
      ASSERT_NE(fechadas, nullptr);
      if (!fechadas->Checked()) Clica(l, "CkbFechadas");
      Clica(l, "btnLocaliza");
      Settle();
      auto* v = l.Find<ui::GridView>("view_NotasEntrada");
      db::DataSet* q = v && v->DataSource() ? v->DataSource()->GetDataSet() : nullptr;
      ASSERT_NE(q, nullptr);
      for (int chave : chaves) {
        ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(chave))) << chave;
        Clica(l, "B_Altera");
        Settle();
      }
      Clica(l, "B_Sair");
    }));
    host_ = host::StartGraphical(options_, senha_);
    ASSERT_NE(host_, nullptr);
    ASSERT_TRUE(host_test::ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Notas Entrada"));
    WaitFor([&] { return lista && !QApplication::activeModalWidget(); }, 60000);
    host_.reset();
  }

  std::string Situacao(int nota) {
    return Base()
        ->QueryValue("SELECT SITUACAO FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n", {{"n", nota}})
        .AsString();
  }
};

}  // namespace

TEST_F(HostNotaEntradaFechamento, InvoicesCloseByTheDatabasesValidationAndReopen) {
  std::vector<std::string> legendas;
  int detalhes = 0;
  {
    Desk balcao;
    balcao.Answers([](const std::string& t) {
      if (t.rfind("Dados alterados", 0) == 0) return std::string("Não");
      if (t.rfind("Ainda possue(m) divergência(s)", 0) == 0) return std::string("Sim");
      return std::string();
    });
    balcao.On("F_Consulta_Divergencia_Detalhe_Novo", NaTela([&](ui::Form& d) {
      ++detalhes;
      WaitFor([&] { return d.isActiveWindow(); });
      EXPECT_EQ(d.Caption(), "Detalhes Divergências");
      EXPECT_TRUE(ui::GrabToPng(&d, ShotPath("TF_Consulta_Divergencia_Detalhe_Novo")));
      Clica(d, "B_Sair");
    }));
    // Each invoice: "&Fechar Nota" (or "&Reabrir Nota"), the caption it leaves, the form left.
    balcao.On("F_Nota_Entrada_Detalhe_Novo", NaTela([&](ui::Form& f) {
      WaitFor([&] { return f.isActiveWindow(); });
      Clica(f, "b_conferir_nota");
      Settle();
      legendas.push_back(f.Find<ui::Button>("b_conferir_nota")->Caption());
      EXPECT_TRUE(f.Find<ui::Button>("b_conferir_nota")->Enabled()) << "no way to reopen";
      if (legendas.size() == 1) EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("TF_Nota_Entrada_Detalhe_Novo-fechamento")));
      Clica(f, "B_Sair");
      Settle();
    }));
    AbreTodas(balcao, {133001, 133003});
    EXPECT_EQ(legendas, (std::vector<std::string>{"&Reabrir Nota", "&Fechar Nota"})) << Todas(balcao);
    EXPECT_EQ(Situacao(133001), "F");
    EXPECT_EQ(Situacao(133003), "D");
    EXPECT_EQ(detalhes, 1) << Todas(balcao);
  }
  EXPECT_EQ(Base()
                ->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = 133003"
                             " AND TIPO = 'O' AND SITUACAO = 'P'")
                .AsInteger(),
            1);

  // Reopening: 6303 in the closed apuration is refused, 6300 opens again.
  legendas.clear();
  Desk reabre;  // the first desk is gone: only this one answers now
  reabre.Answers([](const std::string& t) { return t.rfind("Dados alterados", 0) == 0 ? "Não" : ""; });
  reabre.On("F_Nota_Entrada_Detalhe_Novo", NaTela([&](ui::Form& f) {
    WaitFor([&] { return f.isActiveWindow(); });
    Clica(f, "b_conferir_nota");
    Settle();
    legendas.push_back(f.Find<ui::Button>("b_conferir_nota")->Caption());
    Clica(f, "B_Sair");
    Settle();
  }));
  AbreTodas(reabre, {133004, 133001});
  EXPECT_EQ(legendas, (std::vector<std::string>{"&Reabrir Nota", "&Fechar Nota"})) << Todas(reabre);
  EXPECT_EQ(Situacao(133004), "F");
  EXPECT_EQ(Situacao(133001), "A");
  EXPECT_NE(Todas(reabre).find("a Apuração ICMS/IPI deste período já está fechada"), std::string::npos) << Todas(reabre);
}
