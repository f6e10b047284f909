// The registry of print layouts: a layout answers only exports of its own
// kind and shape, and the screens reach an export only when it is of the
// kind they call and has its layout.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "foundation/LayoutsImpressao.h"

namespace {

using T = TipoImpressao;

void Um(void*) {}
void Dois(void*, void*) {}

TEST(LayoutsImpressao, ALayoutAnswersOnlyCallsOfItsKindAndShape) {
  struct Caso {
    const char* nome;
    T registrado;
    bool doisArgumentos;  // of the registered layout
    T chamado;
    bool responde;
  } casos[] = {
      {"same kind", T::NotaSaida, false, T::NotaSaida, true},
      {"another one-argument kind", T::NotaSaida, false, T::Duplicata, false},
      {"two arguments, same kind", T::NotaAvulsa, true, T::NotaAvulsa, true},
      {"two arguments, another two-argument kind", T::NotaAvulsa, true, T::NotaDevolucao, false},
      {"a bank slip layout called as a customer's slip", T::BoletosBanco, true, T::BoletoCliente, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    std::vector<void*> recebidos;
    if (c.doisArgumentos)
      RegistraLayoutImpressao("Rotina", c.registrado, [&](void* a, void* b) { recebidos = {a, b}; });
    else
      RegistraLayoutImpressao("Rotina", c.registrado, [&](void* a) { recebidos = {a}; });
    int x = 0, y = 0;
    EXPECT_EQ(LayoutImpressaoRegistrado("Rotina", c.chamado), c.responde);
    try {
      if (ArgumentosImpressao(c.chamado) == 2) ImprimeLayout("Rotina", c.chamado, &x, &y);
      else ImprimeLayout("Rotina", c.chamado, &x);
      EXPECT_TRUE(c.responde);
      EXPECT_EQ(recebidos.front(), &x);
    } catch (const std::runtime_error& e) {
      EXPECT_FALSE(c.responde);
      EXPECT_STREQ(e.what(), "A impressão Rotina ainda não está disponível nesta versão do sistema.");
      EXPECT_TRUE(recebidos.empty());
    }
    RemoveLayoutImpressao("Rotina");
  }
  // A layout registered with the wrong shape for its kind is a programming error.
  EXPECT_THROW(RegistraLayoutImpressao("Rotina", T::NotaAvulsa, LayoutImpressao([](void*) {})), std::logic_error);
  EXPECT_THROW(RegistraLayoutImpressao("Rotina", T::GuiaTransito, LayoutImpressao2([](void*, void*) {})),
               std::logic_error);
  // Without a kind (orderpatch's layouts) it answers the one-argument call by name.
  bool chamado = false;
  RegistraLayoutImpressao("Certificado", [&](void*) { chamado = true; });
  ImprimeLayout("Certificado", nullptr);
  EXPECT_TRUE(chamado);
  RemoveLayoutImpressao("Certificado");
}

TEST(LayoutsImpressao, AScreenReachesAnExportOnlyByItsExactNameKindAndLayout) {
  const ExportacaoImpressao tabela[] = {
      {"ex_nota", T::NotaSaida, "ImprimeNota", &Um, nullptr},
      {"ex_avulsa", T::NotaAvulsa, "ImprimeAvulsa", nullptr, &Dois},
  };
  RegistraExportacoesImpressao(tabela, 2);
  RegistraLayoutImpressao("ImprimeNota", T::NotaSaida, [](void*) {});
  struct Caso {
    const char* nome;
    T tipo;
    bool disponivel;
  } casos[] = {
      {"ex_nota", T::NotaSaida, true},
      {"ex_nota", T::Duplicata, false},
      {"Ex_Nota", T::NotaSaida, false},
      {"ex_outra", T::NotaSaida, false},
      {"ex_avulsa", T::NotaAvulsa, false},  // no layout behind it
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.nome) + " " + std::to_string(static_cast<int>(c.tipo)));
    EXPECT_EQ(ExportacaoImpressaoDisponivel(c.nome, c.tipo) != nullptr, c.disponivel);
  }
  EXPECT_EQ(ExportacaoImpressaoPorNome("ex_avulsa"), &tabela[1]);
  for (const auto& e : tabela) RemoveExportacaoImpressao(e.nome);
  RemoveLayoutImpressao("ImprimeNota");
  EXPECT_EQ(ExportacaoImpressaoPorNome("ex_nota"), nullptr);
}

}  // namespace
