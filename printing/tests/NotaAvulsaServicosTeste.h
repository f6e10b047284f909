#pragma once
// The goods-and-services stand-alone forms' fixture, on the family's world of
// NotaAvulsaTeste.h: the stand-alone screen as the owner (its print dialog
// answered from `confirma`), invoices of company 1 with product and service
// rows, and readers of the captured pages.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "foundation/LayoutsImpressao.h"
#include "platform/ui/Dialogs.h"
#include "printing/TelaNotaAvulsa.h"
#include "printing/tests/NotaAvulsaTeste.h"

namespace nota_avulsa_teste {

class NotaAvulsaServicosTeste : public NotaAvulsaTeste {
protected:
  void SetUp() override {
    NotaAvulsaTeste::SetUp();
    anterior_ = ui::DefineExecucaoDialogo([this](ui::CommonDialog& d) {
      ++dialogos;
      EXPECT_EQ(d.Name(), "PrintDialog1");
      return confirma;
    });
    tela = ui::Form::Create<TF_Nota_Avulsa>(app.get(), &module_.Database1);
  }
  void TearDown() override {
    ui::Free(tela);
    ui::DefineExecucaoDialogo(anterior_);
    NotaAvulsaTeste::TearDown();
  }
  void ImprimeDaTela(const std::string& rotina) {
    ImprimeLayout(rotina, TipoImpressao::NotaAvulsa, static_cast<ui::Component*>(tela), &impressora);
  }
  // A line of the invoice: 'P' product or 'S' service, of one unit.
  void Linha(int chave, int item, const char* tipo, const std::string& descricao, double total, double irrf = 0,
             const char* produto = "3030") {
    Sql("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, TIPO,"
        " CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL,"
        " CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ICMS, IRRF, ISS)"
        " VALUES (:i, :k, :t, :p, :d, 'UN', 1, 1, :v, :v, :nat, '090', 12, :irrf, 5)",
        {{"i", chave * 100 + item}, {"k", chave}, {"t", tipo}, {"p", produto ? db::Value(produto) : db::Value()},
         {"d", descricao}, {"v", total}, {"irrf", irrf}, {"nat", *tipo == 'S' ? "5933" : "5101"}});
  }
  // An invoice of company 1 numbered as its key, with one-line rows of 10,00.
  void NotaServicos(int chave, int produtos, int servicos) {
    Nota(chave, 1, chave, 0);
    int i = 0;
    for (int p = 1; p <= produtos; ++p) Linha(chave, ++i, "P", "PRODUTO " + std::to_string(p), 10);
    for (int s = 1; s <= servicos; ++s) Linha(chave, ++i, "S", "SERVICO " + std::to_string(s), 10);
  }
  const print::Trabalho& Trabalho(size_t i = 0) { return captura->Trabalhos().at(i); }
  std::string Texto(int pagina, int linha) { return Trabalho().paginas.at(static_cast<size_t>(pagina - 1)).Texto(linha); }
  // The text from (linha, coluna) on.
  std::string Em(int pagina, int linha, int coluna) {
    const std::string t = Texto(pagina, linha);
    return t.size() >= static_cast<size_t>(coluna) ? t.substr(static_cast<size_t>(coluna - 1)) : std::string();
  }
  bool Comeca(int pagina, int linha, int coluna, const std::string& texto) {
    return Em(pagina, linha, coluna).rfind(texto, 0) == 0;
  }
  int Ocorrencias(const std::string& texto) {
    const std::string todas = Paginas();
    int n = 0;
    for (size_t p = todas.find(texto); p != std::string::npos; p = todas.find(texto, p + 1)) ++n;
    return n;
  }

  // Rows naming `texto` as a whole word ("SERVICO 1" is not "SERVICO 12").
  int Vezes(const std::string& texto) {
    const std::string todas = Paginas();
    int n = 0;
    for (size_t p = todas.find(texto); p != std::string::npos; p = todas.find(texto, p + 1)) {
      const size_t fim = p + texto.size();
      if (fim >= todas.size() || !std::isalnum(static_cast<unsigned char>(todas[fim]))) ++n;
    }
    return n;
  }
  // A fresh capture (the old one gives its hooks back first).
  void NovaCaptura() {
    captura.reset();
    captura = std::make_unique<print::Captura>();
  }

  TF_Nota_Avulsa* tela = nullptr;
  bool confirma = true;
  int dialogos = 0;
  ui::ExecucaoDialogo anterior_;
};

// While alive, the printer's set-up is answered as the clerk would: confirmed
// or not, and the preview left on or changed to a direct print.
class RespostaSetup {
public:
  RespostaSetup(bool confirma, bool preview) {
    anterior_ = print::DefineDialogoSetup([confirma, preview](print::ImpressoraMatricial& rd) {
      rd.OpcoesPreview.Preview = preview;
      return confirma;
    });
  }
  ~RespostaSetup() { print::DefineDialogoSetup(anterior_); }
  RespostaSetup(const RespostaSetup&) = delete;
  RespostaSetup& operator=(const RespostaSetup&) = delete;

private:
  print::DialogoSetupFn anterior_;
};

}  // namespace nota_avulsa_teste
