// A clerk in talvo-host on the demo database closes and reopens purchase invoices ("Módulos" →
// "Notas Entrada" → "&Altera" → "&Fechar Nota"): draft 6300, as its purchase order, closes
// "FECHADA" after the database's validation and its button turns "&Reabrir Nota"; draft 6302,
// above the order's price, closes "DIVERGÊNCIAS" showing "Detalhes Divergências"; the closed 6303 in
// a closed apuration is refused; "&Reabrir Nota" opens 6300 again. Draft 6305 loses its film typed
// twice and closes; 6306, typed over its items, is stopped. Runs on a virtual X display with the real
// billing plug-in, on the run's back-end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <string>
#include <vector>

#include "host/tests/ClerkDriver.h"
#include "host/tests/NotaEntradaClerk.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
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
      if (legendas.size() == 1) { EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("TF_Nota_Entrada_Detalhe_Novo-fechamento"))); }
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

// Draft 6305 holds the stretch film twice: the clerk ticks the second one on the items tab and
// "Exclui" deletes it; the header's freight, ICMS-ST and total follow the two items left (30, 18,
// 1 048) and "&Fechar Nota" closes it "FECHADA". Draft 6306, typed 1 500,00 over items of 1 000,00,
// is stopped at closing: "DIVERGÊNCIAS", the products and the total named.
TEST_F(HostNotaEntradaFechamento, AnItemDeletedTakesItsTotalsWithItAndAHeaderOverItsItemsIsStopped) {
  std::vector<std::string> legendas, frete, st, total;
  std::vector<int> itens;
  std::string mensagens;
  {
    Desk balcao;
    balcao.Answers([](const std::string& t) {
      if (t.rfind("Deseja excluir todos os registros selecionados?", 0) == 0) return std::string("Sim");
      if (t.rfind("Dados alterados", 0) == 0) return std::string("Não");
      if (t.rfind("Ainda possue(m) divergência(s)", 0) == 0) return std::string("Sim");
      return std::string();
    });
    balcao.On("F_Consulta_Divergencia_Detalhe_Novo", NaTela([&](ui::Form& d) {
      ASSERT_TRUE(WaitFor([&] { return d.isActiveWindow(); }));
      Clica(d, "B_Sair");
    }));
    balcao.On("F_Nota_Entrada_Detalhe_Novo", NaTela([&](ui::Form& f) {
      ASSERT_TRUE(WaitFor([&] { return f.isActiveWindow(); }));
      static_cast<QTabWidget*>(f.Find<ui::PageControl>("PageControl1"))
          ->setCurrentWidget(f.Find<ui::TabSheet>("TabSheetItens"));
      Settle();
      auto* grade = f.Find<ui::GridView>("grd_Itens");
      ASSERT_NE(grade, nullptr);
      db::DataSet* q = grade->DataSource()->GetDataSet();
      itens.push_back(q->RecordCount());
      if (q->RecordCount() == 3) {
        // The third row's box, as a clerk ticks it.
        host_test::Click(grade, grade->CellRect(2, grade->ColumnByFieldName("SELECIONADO")).center());
        Settle();
        Clica(f, "b_exclui_item");
        Settle();
        itens.push_back(q->RecordCount());
      }
      // The header's boxes as the form shows them.
      for (auto [edit, v] : {std::pair{"DBEdit6", &frete}, {"DBEdit26", &st}, {"DBEdit10", &total}})
        v->push_back(f.Find<ui::DBEdit>(edit) ? f.Find<ui::DBEdit>(edit)->Text() : "?");
      Clica(f, "b_conferir_nota");
      Settle();
      legendas.push_back(f.Find<ui::Button>("b_conferir_nota")->Caption());
      Clica(f, "B_Sair");
      Settle();
    }));
    AbreTodas(balcao, {133006, 133007});
    mensagens = Todas(balcao);
  }
  EXPECT_EQ(itens, (std::vector<int>{3, 2, 2})) << mensagens;
  EXPECT_EQ(legendas, (std::vector<std::string>{"&Reabrir Nota", "&Fechar Nota"}));
  EXPECT_EQ(frete, (std::vector<std::string>{"30,00", "0,00"})) << mensagens;
  EXPECT_EQ(st, (std::vector<std::string>{"18,00", "0,00"}));
  EXPECT_EQ(total, (std::vector<std::string>{"1.048,00", "1.500,00"}));
  EXPECT_EQ(Situacao(133006), "F");
  EXPECT_EQ(Situacao(133007), "D");
  auto c = Base();
  EXPECT_EQ(c->QueryValue("SELECT FRETE FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 133006").AsFloat(), 30);
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 133006").AsInteger(),
            2);
  EXPECT_EQ(c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = 133007"
                          " AND TIPO = 'O' AND TIPO_DIVERGENCIA = 'VL' AND VALOR_A = '1500,00' AND VALOR_B = '1000,00'")
                .AsInteger(),
            2);
}
