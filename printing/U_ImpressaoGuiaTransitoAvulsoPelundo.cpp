#include "printing/U_ImpressaoGuiaTransitoAvulsoPelundo.h"

#include "printing/GuiaTransitoAvulso.h"

using namespace guia_avulsa;

namespace {

// The form's columns one to the left of the common ones, given here as printed.
constexpr Itens kItens{{15, 10, 124}, 4, 76, 96, 113};

BlocoProprio Bloco() {
  BlocoProprio b;
  b.notas = {26, 19}, b.serie = {26, 52}, b.peso = {26, 76}, b.quantidade = {26, 96}, b.graus = {26, 113};
  b.ponto = {28, 33}, b.remetente = {28, 89};
  b.marca = {29, 33}, b.consignatario = {29, 89};
  b.origem = {30, 33}, b.embarcador = {30, 89};
  b.transporte = {31, 33}, b.destino = {31, 89};
  b.hora = {32, 33}, b.lacre = {32, 89};
  b.vias = {34, 69};
  b.dia = {36, 94}, b.mes = {36, 107}, b.ano = {36, 130};  // no city on this form
  b.sifMarca = "SIF_PELUNDO";
  return b;
}

}  // namespace

void ImprimeGuiaTransitoAvulsoPelundo(void* formulario) {
  Dialogo& f = DialogoDoArgumento(formulario);
  // An invoice without registered products: the message and a silent abort.
  f.VerificaProdutoComestivelNaoComestivel();
  const BlocoProprio bloco = Bloco();
  Guia g(f, kItens, [&](const Guia& guia) { ImprimeBlocoProprio(f, bloco, guia.Consignatario()); });
  g.ImprimeItens();
  g.TerminaPreenchida(133, 4);
}
