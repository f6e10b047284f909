// The print dispatch over a small export table of its own: which names reach
// a layout, which end in the kind's message, and that a layout's own failure
// is never mistaken for one.
#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>

#include "foundation/LibraryApplication.h"
#include "platform/ui/testing/ScreenTest.h"
#include "foundation/DespachoImpressao.h"

namespace {

int chamadasDuplicata = 0, chamadasBoleto = 0;
void *primeiroRecebido = nullptr, *segundoRecebido = nullptr;
bool layoutFalha = false;

void ExportaDuplicata(void* a) { ImprimeLayout("TesteDuplicata", TipoImpressao::Duplicata, a); }
void ExportaBoleto(void* a, void* b) { ImprimeLayout("TesteBoleto", TipoImpressao::BoletosBanco, a, b); }
void ExportaSemLayout(void* a) { ImprimeLayout("TesteSemLayout", TipoImpressao::Duplicata, a); }

const ExportacaoImpressao kTabela[] = {
    {"ex_teste_duplicata", TipoImpressao::Duplicata, "TesteDuplicata", &ExportaDuplicata, nullptr},
    {"ex_teste_boleto", TipoImpressao::BoletosBanco, "TesteBoleto", nullptr, &ExportaBoleto},
    {"ex_teste_sem_layout", TipoImpressao::Duplicata, "TesteSemLayout", &ExportaSemLayout, nullptr},
};

class DespachoImpressaoTeste : public ui::testing::ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    anterior_ = Application;
    Application = app.get();
    RegistraExportacoesImpressao(kTabela, std::size(kTabela));
    RegistraLayoutImpressao("TesteDuplicata", TipoImpressao::Duplicata, [](void* a) {
      ++chamadasDuplicata;
      primeiroRecebido = a;
      if (layoutFalha) throw std::runtime_error("ORA-00942: a tabela ou view não existe");
    });
    RegistraLayoutImpressao("TesteBoleto", TipoImpressao::BoletosBanco, [](void* a, void* b) {
      ++chamadasBoleto;
      primeiroRecebido = a;
      segundoRecebido = b;
    });
    chamadasDuplicata = chamadasBoleto = 0;
    primeiroRecebido = segundoRecebido = nullptr;
    layoutFalha = false;
  }
  void TearDown() override {
    for (const auto& e : kTabela) {
      RemoveExportacaoImpressao(e.nome);
      RemoveLayoutImpressao(e.rotina);
    }
    Application = anterior_;
    ScreenTest::TearDown();
  }
  ui::Application* anterior_ = nullptr;
};

TEST_F(DespachoImpressaoTeste, OnlyTheExactNameOfTheKindWithItsLayoutPrintsAndEveryOtherShowsTheKindsMessage) {
  struct Caso {
    const char* nome;
    db::Value origem;
    bool imprime;
  } casos[] = {
      {"the name as exported", db::Value("ex_teste_duplicata"), true},
      {"blanks around it", db::Value("  ex_teste_duplicata \t"), true},
      {"another letter case", db::Value("EX_TESTE_DUPLICATA"), false},
      {"Null", db::Value(), false},
      {"blanks only", db::Value("   "), false},
      {"not exported", db::Value("ex_teste_duplicata_nova"), false},
      {"an export of another kind", db::Value("ex_teste_boleto"), false},
      {"an export without a layout behind it", db::Value("ex_teste_sem_layout"), false},
  };
  int formulario = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    chamadasDuplicata = 0;
    if (!c.imprime) messages->ExpectDlg(kFalhaDuplicatas.texto, ui::mtError, ui::mbOK);
    const bool imprimiu =
        DespachaImpressao([&] { return c.origem; }, TipoImpressao::Duplicata, &formulario, kFalhaDuplicatas);
    EXPECT_EQ(imprimiu, c.imprime);
    EXPECT_EQ(chamadasDuplicata, c.imprime ? 1 : 0);
    if (c.imprime) { EXPECT_EQ(primeiroRecebido, &formulario); }
    messages->VerifyDone();
  }
}

TEST_F(DespachoImpressaoTeste, BankSlipsGetBothAddressesAndTheirMessageIsABoxWithItsCaption) {
  int consulta = 0, impressora = 0;
  EXPECT_TRUE(DespachaImpressao([] { return db::Value("ex_teste_boleto"); }, TipoImpressao::BoletosBanco, &consulta,
                                &impressora, kFalhaBoletos));
  EXPECT_EQ(chamadasBoleto, 1);
  EXPECT_EQ(primeiroRecebido, &consulta);
  EXPECT_EQ(segundoRecebido, &impressora);

  // An empty name, and a bank's name stored with a blank (taken as stored, unlike a configuration column's).
  for (const char* nome : {"", "ex_teste_boleto "}) {
    messages->ExpectBox("Não foi possível executar a impressão de boletos do banco", "Erro na impressão");
    EXPECT_FALSE(DespachaImpressao([nome] { return db::Value(nome); }, TipoImpressao::BoletosBanco, &consulta,
                                   &impressora, kFalhaBoletos))
        << "'" << nome << "'";
  }
  messages->VerifyDone();
  EXPECT_EQ(chamadasBoleto, 1);
  ASSERT_EQ(messages->Shown().size(), 2u);
  EXPECT_EQ(messages->Shown()[0].flags & 0xF0u, static_cast<unsigned>(ui::MB_ICONWARNING));
}

TEST_F(DespachoImpressaoTeste, WhatTheLayoutOrTheNameSourceRaisesPassesOnInsteadOfTheMessage) {
  layoutFalha = true;
  int formulario = 0;
  EXPECT_THROW(DespachaImpressao([] { return db::Value("ex_teste_duplicata"); }, TipoImpressao::Duplicata,
                                 &formulario, kFalhaDuplicatas),
               std::runtime_error);
  EXPECT_EQ(chamadasDuplicata, 1);
  EXPECT_THROW(DespachaImpressao([]() -> db::Value { throw std::runtime_error("ORA-00904: coluna inválida"); },
                                 TipoImpressao::Duplicata, &formulario, kFalhaDuplicatas),
               std::runtime_error);
  EXPECT_TRUE(messages->Shown().empty());
}

}  // namespace
