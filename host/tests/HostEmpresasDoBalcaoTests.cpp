// A clerk of companies 1 and 2 in talvo-host on the demo, on the back-end the run chose, meets
// no other company's rows: on "Módulos" → "Notas Entrada" with the company box on "<Todas>", a
// criterion typed in "&Filtro" that fails on another company's row opens the list on the clerk's
// companies only, and one that fails on the clerk's own rows is refused in the filter's own words
// (no figure of any invoice in them); "Módulos" → "Devolução de Produtos" offers the clerk's two
// companies. Runs on a virtual X display (Xvfb) with the real plug-ins.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>
#include <set>
#include <string>
#include <vector>

#include "host/HostWindow.h"
#include "host/tests/ClerkDriver.h"
#include "host/tests/NotaEntradaClerk.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"

namespace {

constexpr const char* kPassword = "Senha-Das-Empresas-4a19";
constexpr const char* kRolePassword = "ROLEEMP2P7";

using host_test::Desk;
using host_test::WaitFor;
using host_test::nota_entrada::Clica;
using host_test::nota_entrada::Dados;
using host_test::nota_entrada::NaTela;
using host_test::nota_entrada::Todas;

class HostEmpresasDoBalcao : public host_test::nota_entrada::Balcao {
protected:
  HostEmpresasDoBalcao() : Balcao("talvo-host-empresas", kPassword, kRolePassword) {}
  void SetUp() override {
    Balcao::SetUp();
    if (IsSkipped()) return;
    // The clerk may enter companies 1 and 2; the demo's other companies hold purchase invoices.
    Base()->Execute("DELETE FROM TALVO.EMPRESA_USUARIO WHERE CODIGO_EMPRESA NOT IN (1, 2)");
    ASSERT_GT(Base()->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA NOT IN (1, 2)")
                  .AsInteger(),
              0);
  }
};

}  // namespace

TEST_F(HostEmpresasDoBalcao, AFailingCriterionOnAllCompaniesMeetsOnlyTheClerksInvoices) {
  const std::string neutra =
      "Erro no filtro!\nVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\n"
      "o banco de dados não aceitou o critério; confira os campos, os operadores e os valores";
  struct Caso {
    const char* criterio;
    bool recusado;  // fails on a row of the clerk's own
  };
  const Caso casos[] = {
      // fails on any other company's row: never meets one
      {"X.CODIGO_EMPRESA NOT IN (1, 2) AND TO_NUMBER('z' || X.CODIGO_EMPRESA || '|' || X.NOTA_ENTRADA || '|' || "
       "X.VALOR_TOTAL) = 1",
       false},
      {"1 / (X.CODIGO_EMPRESA - 1331) <> 0", false},
      // fails on the clerk's own listed invoices: refused, and the refusal names none of them
      {"TO_NUMBER('z' || X.CODIGO_EMPRESA || '|' || X.NOTA_ENTRADA || '|' || X.VALOR_TOTAL) = 1", true},
  };
  size_t caso = 0;
  std::vector<std::set<std::string>> empresas(std::size(casos));
  std::vector<size_t> mensagens(std::size(casos));
  Desk balcao;
  balcao.On("F_Nota_Entrada_Novo", NaTela([&](ui::Form& l) {
              ASSERT_TRUE(WaitFor([&] { return l.isActiveWindow(); }));
              // "<Todas>" (the last of the company box) chosen with the keyboard, which searches at once.
              auto* combo = static_cast<QComboBox*>(l.Find<ui::ComboBox>("Combo_Empresa")->Widget());
              combo->setFocus();
              QTest::keyClick(combo, Qt::Key_End);
              host_test::Settle();
              ASSERT_EQ(combo->currentText().toStdString(), "<Todas>");
              for (caso = 0; caso < std::size(casos); ++caso) {
                Clica(l, "B_Filtro");
                ASSERT_TRUE(WaitFor([&] { return host_test::OnTop(&l); }));
                host_test::Settle();
                db::DataSet* q = Dados(l, "view_NotasEntrada");
                ASSERT_NE(q, nullptr);
                for (q->First(); !q->Eof(); q->Next()) empresas[caso].insert(q->FieldByName("CODIGO_EMPRESA").AsString());
                mensagens[caso] = balcao.Messages().size();
              }
              Clica(l, "B_Sair");
            }));
  balcao.On("F_FiltroGlobal", NaTela([&](ui::Form& d) {
              ASSERT_TRUE(WaitFor([&] { return d.isActiveWindow(); }));
              d.Find<ui::Memo>("MemoWhere")->SetText(casos[caso].criterio);
              Clica(d, "B_OK");
            }));
  host_ = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host_, nullptr);
  ASSERT_TRUE(host_test::ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Notas Entrada"));
  ASSERT_TRUE(WaitFor([&] { return caso == std::size(casos) && !QApplication::activeModalWidget(); }, 120000));
  std::string telas;
  for (const std::string& t : balcao.Screens()) telas += t + " ";
  EXPECT_EQ(telas, "F_Nota_Entrada_Novo F_FiltroGlobal F_FiltroGlobal F_FiltroGlobal ");
  size_t antes = 0;
  for (size_t i = 0; i < std::size(casos); ++i) {
    SCOPED_TRACE(casos[i].criterio);
    for (const std::string& e : empresas[i]) EXPECT_TRUE(e == "1" || e == "2") << "company " << e;
    const std::vector<std::string> novas(balcao.Messages().begin() + static_cast<long>(antes),
                                         balcao.Messages().begin() + static_cast<long>(mensagens[i]));
    antes = mensagens[i];
    if (casos[i].recusado) {
      EXPECT_EQ(novas, std::vector<std::string>{neutra}) << Todas(balcao);
    } else {
      EXPECT_TRUE(novas.empty()) << Todas(balcao);
    }
  }
  EXPECT_TRUE(empresas[0].empty()) << "no invoice of company 1 or 2 passes the first criterion";
  EXPECT_EQ(empresas[1].count("1"), 1u) << "the list shows the clerk's invoices";
}

TEST_F(HostEmpresasDoBalcao, TheGoodsReturnOffersTheClerksCompaniesOnly) {
  std::vector<std::string> chaves;
  bool viu = false;
  Desk balcao;
  balcao.On("F_DevolucaoMercadoria", NaTela([&](ui::Form& f) {
              ASSERT_TRUE(WaitFor([&] { return f.isActiveWindow(); }));
              for (const auto& e : f.Find<ui::DBLookupComboBox>("DBLookupComboBox1")->List()) chaves.push_back(e.key);
              viu = true;
              Clica(f, "B_Sair");
            }));
  host_ = host::StartGraphical(options_, kPassword);
  ASSERT_NE(host_, nullptr);
  ASSERT_TRUE(host_test::ChooseFromMenu(host_->window.get(), host_->window->ModulesMenu(), "Devolução de Produtos"));
  ASSERT_TRUE(WaitFor([&] { return viu && !QApplication::activeModalWidget(); }, 60000));
  EXPECT_EQ(chaves, (std::vector<std::string>{"1", "2"}));
}
