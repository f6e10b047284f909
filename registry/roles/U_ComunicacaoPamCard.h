#pragma once
// The freight-payment-card client the carrier form's card buttons use: a
// context and typed pairs become one call of the provider's `execute`
// (pairs with an empty value are not sent; freight items are numbered as
// they come), and the reply becomes a TReturnPamCard the caller owns.
// Nothing is kept between calls; failures reach the caller.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum TContext {
  cFinCard,
  cFindFavored,
  cFindRNTRC,
  cFindFleet,
  cInsertCardFreight,
  cInsertFreightContract,
  cCancelTrip,
  cCloseFreightContract,
};

// The request keys, 0 to 273; fieldsTitle gives each one's text. Only the
// keys this system sends are named; every value of the range is a key.
enum TFields : int {
  fContratanteDocNum = 0,
  fCartaoNum = 3,
  fCartaoNumero = 20,
  fCartaoNumControle = 21,
  fCartaoPortadorDocTipo = 22,
  fCartaoPortadorDocNum = 23,
  fCartaoPortadorRG = 24,
  fCartaoPortadorUfRG = 25,
  fCartaoPortadorRGEmissorId = 26,
  fCartaoPortadorRGEmissaoData = 27,
  fCartaoPortadorRNTRC = 28,
  fCartaoPortadorNome = 29,
  fCartaoPortadorDataNascimento = 30,
  fCartaoPortadorNacionalidadeId = 31,
  fCartaoPortadorNaturalidadeIbge = 32,
  fCartaoPortadorSexo = 33,
  fCartaoPortadorLogradouro = 34,
  fCartaoPortadorNumero = 35,
  fCartaoPortadorComplemento = 36,
  fCartaoPortadorBairro = 37,
  fCartaoPortadorCidade = 38,
  fCartaoPortadorUF = 39,
  fCartaoPortadorPais = 40,
  fCartaoPortadorCEP = 41,
  fCartaoPortadorPropriedadeTipoId = 42,
  fCartaoPortadorResideDesde = 43,
  fCartaoPortadorTelefoneDDD = 44,
  fCartaoPortadorTelefoneNumero = 45,
  fCartaoPortadorCelularOperadoraId = 46,
  fCartaoPortadorCelularDDD = 47,
  fCartaoPortadorCelularNumero = 48,
  fCartaoPortadorEmail = 49,
  fCartaoEmpresaNome = 50,
  fCartaoEmpresaCNPJ = 51,
  fCartaoEmpresaRNTRC = 52,
  fFreteItemTipo = 272,
  fFreteItemValor = 273,
};
inline constexpr int kQuantidadeCampos = 274;

struct RFields {
  TFields field;
  std::string value;
};
using ARFields = std::vector<RFields>;

struct TRecResposta {
  std::string codigo;
  std::string valor;
};
using TArrayReturn = std::vector<TRecResposta>;

class TReturnPamCard {
public:
  int32_t codigoResultado() const { return FCodigoResultado; }
  int32_t codigoStatus() const { return FCodigoStatus; }  // nothing sets it
  const TArrayReturn& return_() const { return FArrayReturn; }
  // Every entry as "\r" + key + " - " + value, in reply order ("" for none).
  std::string toString() const;
  // The reply key that carries the status description of a context.
  static std::string status(TContext c);
  // Commas become points and points commas, in one pass.
  static std::string TrocaVirgPPto(const std::string& texto);
  // The value of the entry at a position, "" when the reply has fewer entries.
  std::string Valor(std::size_t posicao) const;

  int32_t FCodigoResultado = 0;
  int32_t FCodigoStatus = 0;
  TArrayReturn FArrayReturn;
};

class TTComunicacaoPamCard {
public:
  static std::string contextTitle(TContext c);
  // With "%s" still in the freight-item keys; throws std::out_of_range outside 0..273.
  static std::string fieldsTitle(TFields f);
  // One call at the configured endpoint. A first value that is no whole
  // number fails the call (no reply handed out).
  std::unique_ptr<TReturnPamCard> getPamCard(TContext c, const ARFields& pairs) const;
};
