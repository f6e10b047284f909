#pragma once
// A recording double of the purchase-invoice forms the XML import reaches after its save: each call
// is written down with its arguments; the list's existence, the caller's flag, the number of items
// and the closing's verdict are the test's.
#include <functional>
#include <string>
#include <vector>

#include "platform/db/FormatFloat.h"
#include "purchases/U_ImportacaoXmlFormularios.h"

namespace nota_entrada_teste {

class FormulariosGravados : public compras::FormulariosNotaEntrada {
public:
  bool lista = true;
  bool telaChamada = false;
  int itens = 2;
  bool fecha = true;                 // the closing's verdict
  std::function<void()> aoFechar;    // what the closing does besides (a box, an error)
  std::vector<std::string> chamadas;

  bool ListaExiste() override { return lista; }
  bool TelaChamadaNotaEntrada() override { return telaChamada; }
  void MostraListaEmpresaAtual() override { chamadas.push_back("MostraListaEmpresaAtual"); }
  void PosicionaLista(double n) override { chamadas.push_back("PosicionaLista " + db::FloatToStr(n)); }
  int AbreItensNota(double n) override {
    chamadas.push_back("AbreItensNota " + db::FloatToStr(n));
    return itens;
  }
  void RecalculaCustoMedioItens() override { chamadas.push_back("RecalculaCustoMedioItens"); }
  void MarcaNotaImportada(double n) override { chamadas.push_back("MarcaNotaImportada " + db::FloatToStr(n)); }
  void DefineNotaCabecalho(double n) override { chamadas.push_back("DefineNotaCabecalho " + db::FloatToStr(n)); }
  void MostraNotaNaLista(double empresa, double n) override {
    chamadas.push_back("MostraNotaNaLista " + db::FloatToStr(empresa) + " " + db::FloatToStr(n));
  }
  bool FechaNota() override {
    chamadas.push_back("FechaNota");
    if (aoFechar) aoFechar();
    return fecha;
  }
  void RevisaNota() override { chamadas.push_back("RevisaNota"); }
  void AlteraNotaLista() override { chamadas.push_back("AlteraNotaLista"); }
  void NumeroTituloContrato(const std::string& t) override { chamadas.push_back("NumeroTituloContrato " + t); }
};

}  // namespace nota_entrada_teste
