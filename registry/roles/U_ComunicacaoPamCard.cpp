/*
 * Turns a context and a list of field and value pairs into one call to the freight card web
 * service, and keeps the answer as an ordered list of key and value entries. Two tables translate
 * the enum values into the service's strings, with contextTitle and fieldsTitle as their
 * range-checked entry points. getPamCard builds the request through them, sends it and returns a
 * TReturnPamCard whose first entry also supplies the numeric result code. The methods of that
 * class read the stored entries or convert text.
 */
#include "registry/roles/U_ComunicacaoPamCard.h"

#include <cstdint>
#include <stdexcept>

#include "platform/db/FormatFloat.h"
#include "registry/roles/WS_PamCard.h"

namespace {

// Indexed directly by the TContext value, so the order must follow the enum: index 0 is FindCard
// and index 7 is CloseFreightContract. The array takes its length from this list, so the compiler
// does not report a context added to the enum without a string here.
const char* const kContextos[] = {"FindCard",          "FindFavored",           "FindRNTRC",  "FindFleet",
                                  "InsertCardFreight", "InsertFreightContract", "CancelTrip", "CloseFreightContract"};

// The provider's trip-record keys, by TFields value.
const char* const kCampos[kQuantidadeCampos] = {
    "viagem.contratante.documento.numero",  // 0
    "viagem.unidade.documento.tipo",  // 1
    "viagem.unidade.documento.numero",  // 2
    "viagem.cartao.numero",  // 3
    "viagem.favorecido.documento.numero",  // 4
    "viagem.favorecido.documento.tipo",  // 5
    "viagem.favorecido2.documento.numero",  // 6
    "viagem.favorecido2.documento.tipo",  // 7
    "viagem.obter.cartao",  // 8
    "viagem.obter.conta",  // 9
    "viagem.favorecido.documento.qtde",  // 10
    "viagem.favorecido.documento1.tipo",  // 11
    "viagem.favorecido.documento1.numero",  // 12
    "viagem.favorecido.documento2.tipo",  // 13
    "viagem.favorecido.documento2.numero",  // 14
    "viagem.veiculo.qtde",  // 15
    "viagem.veiculo1.placa",  // 16
    "viagem.veiculo2.placa",  // 17
    "viagem.veiculo3.placa",  // 18
    "viagem.veiculo4.placa",  // 19
    "viagem.cartao.numero",  // 20
    "viagem.cartao.numero.controle",  // 21
    "viagem.cartao.portador.documento.tipo",  // 22
    "viagem.cartao.portador.documento.numero",  // 23
    "viagem.cartao.portador.rg",  // 24
    "viagem.cartao.portador.uf.rg",  // 25
    "viagem.cartao.portador.rg.emissor.id",  // 26
    "viagem.cartao.portador.rg.emissao.data",  // 27
    "viagem.cartao.portador.rntrc",  // 28
    "viagem.cartao.portador.nome",  // 29
    "viagem.cartao.portador.data.nascimento",  // 30
    "viagem.cartao.portador.nacionalidade.id",  // 31
    "viagem.cartao.portador.naturalidade.ibge",  // 32
    "viagem.cartao.portador.sexo",  // 33
    "viagem.cartao.portador.endereco.logradouro",  // 34
    "viagem.cartao.portador.endereco.numero",  // 35
    "viagem.cartao.portador.endereco.complemento",  // 36
    "viagem.cartao.portador.endereco.bairro",  // 37
    "viagem.cartao.portador.endereco.cidade",  // 38
    "viagem.cartao.portador.endereco.uf",  // 39
    "viagem.cartao.portador.endereco.pais",  // 40
    "viagem.cartao.portador.endereco.cep",  // 41
    "viagem.cartao.portador.endereco.propriedade.tipo.id",  // 42
    "viagem.cartao.portador.endereco.reside.desde",  // 43
    "viagem.cartao.portador.telefone.ddd",  // 44
    "viagem.cartao.portador.telefone.numero",  // 45
    "viagem.cartao.portador.celular.operadora.id",  // 46
    "viagem.cartao.portador.celular.ddd",  // 47
    "viagem.cartao.portador.celular.numero",  // 48
    "viagem.cartao.portador.email",  // 49
    "viagem.cartao.empresa.nome",  // 50
    "viagem.cartao.empresa.cnpj",  // 51
    "viagem.cartao.empresa.rntrc",  // 52
    "viagem.favorecido.qtde",  // 53
    "viagem.favorecido1.tipo",  // 54
    "viagem.favorecido1.nome",  // 55
    "viagem.favorecido1.data.nascimento",  // 56
    "viagem.favorecido1.endereco.logradouro",  // 57
    "viagem.favorecido1.endereco.numero",  // 58
    "viagem.favorecido1.endereco.bairro",  // 59
    "viagem.favorecido1.endereco.complemento",  // 60
    "viagem.favorecido1.endereco.cep",  // 61
    "viagem.favorecido1.telefone.ddd",  // 62
    "viagem.favorecido1.telefone.numero",  // 63
    "viagem.favorecido1.meio.pagamento",  // 64
    "viagem.favorecido1.cartao.numero",  // 65
    "viagem.favorecido1.empresa.nome",  // 66
    "viagem.favorecido1.empresa.cnpj",  // 67
    "viagem.favorecido1.empresa.rntrc",  // 68
    "viagem.favorecido1.documento1.tipo",  // 69
    "viagem.favorecido1.documento.qtde",  // 70
    "viagem.favorecido1.documento1.numero",  // 71
    "viagem.contrato.numero",  // 72
    "viagem.id.cliente",  // 73
    "viagem.data.partida",  // 74
    "viagem.data.termino",  // 75
    "viagem.veiculo1.rntrc",  // 76
    "viagem.veiculo2.rntrc",  // 77
    "viagem.veiculo3.rntrc",  // 78
    "viagem.veiculo4.rntrc",  // 79
    "viagem.distancia.km",  // 80
    "viagem.carga.tipo",  // 81
    "viagem.carga.natureza",  // 82
    "viagem.carga.peso",  // 83
    "viagem.carga.perfil.id",  // 84
    "viagem.documento.qtde",  // 85
    "viagem.documento1.tipo",  // 86
    "viagem.documento1.numero",  // 87
    "viagem.documento1.serie",  // 88
    "viagem.documento1.quantidade",  // 89
    "viagem.documento1.especie",  // 90
    "viagem.documento1.cubagem",  // 91
    "viagem.documento1.natureza",  // 92
    "viagem.documento1.peso",  // 93
    "viagem.documento1.mercadoria.valor",  // 94
    "viagem.documento1.pessoafiscal.qtde",  // 95
    "viagem.documento1.pessoafiscal1.tipo",  // 96
    "viagem.documento1.pessoafiscal1.documento.tipo",  // 97
    "viagem.documento1.pessoafiscal1.documento.numero",  // 98
    "viagem.documento1.pessoafiscal1.nome",  // 99
    "viagem.documento1.pessoafiscal1.endereco.logradouro",  // 100
    "viagem.documento1.pessoafiscal1.endereco.numero",  // 101
    "viagem.documento1.pessoafiscal1.endereco.complemento",  // 102
    "viagem.documento1.pessoafiscal1.endereco.bairro",  // 103
    "viagem.documento1.pessoafiscal1.endereco.cidade.ibge",  // 104
    "viagem.documento1.pessoafiscal1.endereco.cep",  // 105
    "viagem.documento2.tipo",  // 106
    "viagem.documento2.numero",  // 107
    "viagem.documento2.serie",  // 108
    "viagem.documento2.quantidade",  // 109
    "viagem.documento2.especie",  // 110
    "viagem.documento2.cubagem",  // 111
    "viagem.documento2.natureza",  // 112
    "viagem.documento2.peso",  // 113
    "viagem.documento2.mercadoria.valor",  // 114
    "viagem.documento2.pessoafiscal.qtde",  // 115
    "viagem.documento2.pessoafiscal1.tipo",  // 116
    "viagem.documento2.pessoafiscal1.documento.tipo",  // 117
    "viagem.documento2.pessoafiscal1.documento.numero",  // 118
    "viagem.documento2.pessoafiscal1.nome",  // 119
    "viagem.documento2.pessoafiscal1.endereco.logradouro",  // 120
    "viagem.documento2.pessoafiscal1.endereco.numero",  // 121
    "viagem.documento2.pessoafiscal1.endereco.complemento",  // 122
    "viagem.documento2.pessoafiscal1.endereco.bairro",  // 123
    "viagem.documento2.pessoafiscal1.endereco.cidade.ibge",  // 124
    "viagem.documento2.pessoafiscal1.endereco.cep",  // 125
    "viagem.documento2.pessoafiscal2.tipo",  // 126
    "viagem.documento2.pessoafiscal2.documento.tipo",  // 127
    "viagem.documento2.pessoafiscal2.documento.numero",  // 128
    "viagem.documento2.pessoafiscal2.nome",  // 129
    "viagem.documento2.pessoafiscal2.endereco.logradouro",  // 130
    "viagem.documento2.pessoafiscal2.endereco.numero",  // 131
    "viagem.documento2.pessoafiscal2.endereco.complemento",  // 132
    "viagem.documento2.pessoafiscal2.endereco.bairro",  // 133
    "viagem.documento2.pessoafiscal2.endereco.cidade.ibge",  // 134
    "viagem.documento2.pessoafiscal2.endereco.cep",  // 135
    "viagem.documento3.tipo",  // 136
    "viagem.documento3.numero",  // 137
    "viagem.documento3.serie",  // 138
    "viagem.documento3.quantidade",  // 139
    "viagem.documento3.especie",  // 140
    "viagem.documento3.cubagem",  // 141
    "viagem.documento3.natureza",  // 142
    "viagem.documento3.peso",  // 143
    "viagem.documento3.mercadoria.valor",  // 144
    "viagem.documento3.pessoafiscal.qtde",  // 145
    "viagem.documento3.pessoafiscal1.tipo",  // 146
    "viagem.documento3.pessoafiscal1.documento.tipo",  // 147
    "viagem.documento3.pessoafiscal1.documento.numero",  // 148
    "viagem.documento3.pessoafiscal1.nome",  // 149
    "viagem.documento3.pessoafiscal1.endereco.logradouro",  // 150
    "viagem.documento3.pessoafiscal1.endereco.numero",  // 151
    "viagem.documento3.pessoafiscal1.endereco.complemento",  // 152
    "viagem.documento3.pessoafiscal1.endereco.bairro",  // 153
    "viagem.documento3.pessoafiscal1.endereco.cidade.ibge",  // 154
    "viagem.documento3.pessoafiscal1.endereco.cep",  // 155
    "viagem.documento3.pessoafiscal2.tipo",  // 156
    "viagem.documento3.pessoafiscal2.documento.tipo",  // 157
    "viagem.documento3.pessoafiscal2.documento.numero",  // 158
    "viagem.documento3.pessoafiscal2.nome",  // 159
    "viagem.documento3.pessoafiscal2.endereco.logradouro",  // 160
    "viagem.documento3.pessoafiscal2.endereco.numero",  // 161
    "viagem.documento3.pessoafiscal2.endereco.complemento",  // 162
    "viagem.documento3.pessoafiscal2.endereco.bairro",  // 163
    "viagem.documento3.pessoafiscal2.endereco.cidade.ibge",  // 164
    "viagem.documento3.pessoafiscal2.endereco.cep",  // 165
    "viagem.documento4.tipo",  // 166
    "viagem.documento4.numero",  // 167
    "viagem.documento4.serie",  // 168
    "viagem.documento4.quantidade",  // 169
    "viagem.documento4.especie",  // 170
    "viagem.documento4.cubagem",  // 171
    "viagem.documento4.natureza",  // 172
    "viagem.documento4.peso",  // 173
    "viagem.documento4.mercadoria.valor",  // 174
    "viagem.documento4.pessoafiscal.qtde",  // 175
    "viagem.documento4.pessoafiscal1.tipo",  // 176
    "viagem.documento4.pessoafiscal1.documento.tipo",  // 177
    "viagem.documento4.pessoafiscal1.documento.numero",  // 178
    "viagem.documento4.pessoafiscal1.nome",  // 179
    "viagem.documento4.pessoafiscal1.endereco.logradouro",  // 180
    "viagem.documento4.pessoafiscal1.endereco.numero",  // 181
    "viagem.documento4.pessoafiscal1.endereco.complemento",  // 182
    "viagem.documento4.pessoafiscal1.endereco.bairro",  // 183
    "viagem.documento4.pessoafiscal1.endereco.cidade.ibge",  // 184
    "viagem.documento4.pessoafiscal1.endereco.cep",  // 185
    "viagem.documento4.pessoafiscal2.tipo",  // 186
    "viagem.documento4.pessoafiscal2.documento.tipo",  // 187
    "viagem.documento4.pessoafiscal2.documento.numero",  // 188
    "viagem.documento4.pessoafiscal2.nome",  // 189
    "viagem.documento4.pessoafiscal2.endereco.logradouro",  // 190
    "viagem.documento4.pessoafiscal2.endereco.numero",  // 191
    "viagem.documento4.pessoafiscal2.endereco.complemento",  // 192
    "viagem.documento4.pessoafiscal2.endereco.bairro",  // 193
    "viagem.documento4.pessoafiscal2.endereco.cidade.ibge",  // 194
    "viagem.documento4.pessoafiscal2.endereco.cep",  // 195
    "viagem.rota.id",  // 196
    "viagem.rota.nome",  // 197
    "viagem.origem.cidade.ibge",  // 198
    "viagem.origem.cidade.latitude",  // 199
    "viagem.origem.cidade.longitude",  // 200
    "viagem.origem.cidade.cep",  // 201
    "viagem.destino.cidade.ibge",  // 202
    "viagem.destino.cidade.latitude",  // 203
    "viagem.destino.cidade.longitude",  // 204
    "viagem.destino.cidade.cep",  // 205
    "viagem.ponto.qtde",  // 206
    "viagem.ponto1.pais.nome",  // 207
    "viagem.obter.uf",  // 208
    "viagem.veiculo.categoria",  // 209
    "viagem.pedagio.cartao.numero",  // 210
    "viagem.pedagio.idavolta",  // 211
    "viagem.pedagio.obter.praca",  // 212
    "viagem.pedagio.roteirizar",  // 213
    "viagem.pedagio.solucao.id",  // 214
    "viagem.posto.qtde",  // 215
    "viagem.posto1.documento.numero",  // 216
    "viagem.frete.valor.bruto",  // 217
    "viagem.frete.item.qtde",  // 218
    "viagem.frete.item1.tipo",  // 219
    "viagem.frete.item1.tarifa.quantidade",  // 220
    "viagem.frete.item1.valor",  // 221
    "viagem.parcela.qtde",  // 222
    "viagem.parcela1.data",  // 223
    "viagem.parcela1.efetivacao.tipo",  // 224
    "viagem.parcela1.favorecido.id",  // 225
    "viagem.parcela1.numero.cliente",  // 226
    "viagem.parcela1.status.id",  // 227
    "viagem.parcela1.tipo",  // 228
    "viagem.parcela1.valor",  // 229
    "viagem.carga.valorunitario",  // 230
    "viagem.diferencafrete.credito",  // 231
    "viagem.diferencafrete.debito",  // 232
    "viagem.diferencafrete.tarifamotorista",  // 233
    "viagem.comprovacao.observacao",  // 234
    "viagem.frete.item2.tipo",  // 235
    "viagem.frete.item2.tarifa.quantidade",  // 236
    "viagem.frete.item2.valor",  // 237
    "viagem.documento1.pessoafiscal2.tipo",  // 238
    "viagem.documento1.pessoafiscal2.documento.tipo",  // 239
    "viagem.documento1.pessoafiscal2.documento.numero",  // 240
    "viagem.documento1.pessoafiscal2.nome",  // 241
    "viagem.documento1.pessoafiscal2.endereco.logradouro",  // 242
    "viagem.documento1.pessoafiscal2.endereco.numero",  // 243
    "viagem.documento1.pessoafiscal2.endereco.complemento",  // 244
    "viagem.documento1.pessoafiscal2.endereco.bairro",  // 245
    "viagem.documento1.pessoafiscal2.endereco.cidade.ibge",  // 246
    "viagem.documento1.pessoafiscal2.endereco.cep",  // 247
    "viagem.parcela1.subtipo",  // 248
    "viagem.parcela2.data",  // 249
    "viagem.parcela2.efetivacao.tipo",  // 250
    "viagem.parcela2.favorecido.id",  // 251
    "viagem.parcela2.numero.cliente",  // 252
    "viagem.parcela2.status.id",  // 253
    "viagem.parcela2.tipo",  // 254
    "viagem.parcela2.valor",  // 255
    "viagem.parcela2.subtipo",  // 256
    "viagem.pedagio.tag.emissor.id",  // 257
    "viagem.veiculo.altodesempenho.indicador",  // 258
    "viagem.carga.destinacaocomercial.indicador",  // 259
    "viagem.retorno.frete.indicador",  // 260
    "viagem.retorno.cep",  // 261
    "viagem.retorno.distancia.km",  // 262
    "viagem.ciot.emissor.cliente.documento.tipo",  // 263
    "viagem.ciot.emissor.cliente.documento.numero",  // 264
    "viagem.ciot.emissor.cliente.nome",  // 265
    "viagem.ciot.emissor.cliente.rntrc",  // 266
    "viagem.contratacao.tipo",  // 267
    "viagem.pedagio.roteirizar.tipo",  // 268
    "viagem.id",  // 269
    "viagem.antt.ciot.numero",  // 270
    "viagem.antt.cancelamento.motivo",  // 271
    "viagem.frete.item%s.tipo",  // 272
    "viagem.frete.item%s.valor",  // 273
};

// Puts a number in place of the first %s of a key: "viagem.frete.item%s.tipo" with 2 becomes
// "viagem.frete.item2.tipo". A key without the marker comes back unchanged. The key is taken by
// value, so the edit never reaches the caller's string.
std::string ComNumero(std::string chave, int numero) {
  const auto i = chave.find("%s");
  return i == std::string::npos ? chave : chave.replace(i, 2, std::to_string(numero));
}

}  // namespace

// Lists the whole answer in the order it was received, the result code entry included. Each entry
// is preceded by a carriage return, so a non-empty text begins with one; without entries the text
// is empty.
std::string TReturnPamCard::toString() const {
  std::string s;
  for (const TRecResposta& r : FArrayReturn) s += "\r" + r.codigo + " - " + r.valor;
  return s;
}

// Returns the name of a key, not a status. Every context other than cFinCard gives an empty
// string, so a caller has to expect that before searching by the result.
std::string TReturnPamCard::status(TContext c) { return c == cFinCard ? "viagem.cartao.status.descricao" : ""; }

// Swaps the two separators in both directions: "1.234,56" becomes "1,234.56", and a second call
// restores the original. Nothing is parsed or checked, and all other characters stay as they are.
std::string TReturnPamCard::TrocaVirgPPto(const std::string& texto) {
  std::string s = texto;
  // Each character is decided once, from its original value. Replacing all commas first and all
  // dots afterwards would turn "1.234,56" into "1,234,56".
  for (char& c : s) c = c == ',' ? '.' : c == '.' ? ',' : c;
  return s;
}

// Positions count from 0, which is where getPamCard stores the result code entry, so the remaining
// data starts at 1. A position past the end gives an empty string and no error, which looks the
// same as an entry whose value is empty.
std::string TReturnPamCard::Valor(std::size_t posicao) const {
  return posicao < FArrayReturn.size() ? FArrayReturn[posicao].valor : std::string();
}

std::string TTComunicacaoPamCard::contextTitle(TContext c) {
  // A cast can give an enum variable a value outside its named constants, and the array access
  // below checks nothing, so both ends are tested here.
  if (c < cFinCard || c > cCloseFreightContract) throw std::out_of_range("contexto do cartão frete fora da lista");
  return kContextos[c];
}

// Returns the key exactly as the table has it, so the two freight item keys still contain %s and
// need ComNumero before they are sent. The mapping cannot be reversed: values 3 and 20 both give
// "viagem.cartao.numero".
std::string TTComunicacaoPamCard::fieldsTitle(TFields f) {
  // kCampos is declared with kQuantidadeCampos elements, so this bound is also the array's size.
  // Too many strings fail to compile, but too few leave null pointers at the end; those would pass
  // this check, and a std::string must not be built from them.
  if (f < 0 || f >= kQuantidadeCampos) throw std::out_of_range("campo do cartão frete fora da lista");
  return kCampos[f];
}

// Sends one request and returns a new object that the caller owns. An invalid context, or an
// invalid field with a non-empty value, throws before anything is sent. An unreadable result code
// throws after the service has answered, so an exception does not prove that the operation was not
// carried out.
std::unique_ptr<TReturnPamCard> TTComunicacaoPamCard::getPamCard(TContext c, const ARFields& pairs) const {
  WS_PamCard::WSTransacional servico = WS_PamCard::GetWSTransacional();
  WS_PamCard::requestTO pedido(servico.ns());
  pedido.setContext(contextTitle(c));
  std::vector<WS_PamCard::fieldTO> itens;
  int item = 0;  // a value pair takes the number of the type pair before it
  // Pairs go out in the order given, and nothing is added to them: a count such as
  // "viagem.frete.item.qtde" is sent only when the caller passes it as a pair. The first numbered
  // freight type has the same key as the table's fixed "viagem.frete.item1.tipo", so passing both
  // would send that key twice.
  for (const RFields& p : pairs) {
    // An empty value is left out of the request, not sent as an empty field. The test comes before
    // the numbering, so a freight type without a value uses up no number; type and value of an
    // item therefore have to be filled in together.
    if (p.value.empty()) continue;
    WS_PamCard::fieldTO f(servico.ns());
    // Only a type moves the counter, and it does so before use, so numbering starts at 1. The
    // sequence type, value, type, value becomes item1.tipo, item1.valor, item2.tipo, item2.valor.
    // The type has to come before its value in the list.
    if (p.field == fFreteItemTipo)
      f.setKey(ComNumero(fieldsTitle(p.field), ++item));
    else if (p.field == fFreteItemValor)
      f.setKey(ComNumero(fieldsTitle(p.field), item));
    else
      f.setKey(fieldsTitle(p.field));
    f.setValue(p.value);
    itens.push_back(std::move(f));
  }
  // The list is moved into the request, so itens must not be read after this. If every value was
  // empty, the request still goes out with an empty list.
  pedido.setFields(std::move(itens));
  // The one remote step. Nothing here catches an exception from it or tries again; with contexts
  // that insert or cancel, whether to repeat the call is left to the caller.
  const WS_PamCard::responseTO resposta = servico.execute(pedido);
  auto r = std::make_unique<TReturnPamCard>();
  for (const WS_PamCard::fieldTO& e : resposta.fields()) {
    // The still empty list marks the first entry, whose value is taken as the result code whatever
    // its key says. This relies on every pass ending in push_back: skipping an entry before that
    // point would let a later one be read as the code.
    if (r->FArrayReturn.empty()) {
      long long n = 0;
      // Reading into a long long allows the range test before the value is narrowed: 2147483648 is
      // refused here, where the cast alone would give -2147483648. The range is looked at only
      // when the text was a number at all.
      if (!db::TryStrToInt(e.value(), n) || n < INT32_MIN || n > INT32_MAX)
        throw std::runtime_error("O código de resultado do cartão frete não é um número inteiro: \"" + e.value() + "\".");
      r->FCodigoResultado = static_cast<int32_t>(n);
    }
    // The first entry is stored as well, so the result code is available both as a number and as
    // text at position 0.
    r->FArrayReturn.push_back({e.key(), e.value()});
  }
  // With no entries in the answer, the loop body never runs and FCodigoResultado keeps the value
  // it got at construction. An empty FArrayReturn is then what tells the caller that no code was
  // received.
  return r;
}
