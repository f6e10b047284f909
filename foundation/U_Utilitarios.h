#pragma once
// The library's utility unit: padding and blanks, accents, digits, check
// digits of bank slips and account numbers, rounding, SHA-1 and the 6-bit
// text encoding. Plain functions without state.
//
// Texts are UTF-8; lengths, positions and counts are in characters, never in
// bytes, so an accented name pads to the same width as a plain one on the
// dot-matrix layouts.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// --- padding and blanks (a blank is the space character only) ---------------
std::string RetiraEspacosDireita(const std::string& texto);
std::string RetiraEspacosEsquerda(const std::string& texto);
std::string RetiraEspacos(const std::string& texto);
// Pad counts use the length before trimming; a width below the length cuts nothing.
std::string AlinhaDireita(const std::string& texto, int largura);
std::string AlinhaEsquerda(const std::string& texto, int largura);
std::string CompletaZerosEsquerda(const std::string& texto, int largura);
std::string CompletaZeros15(const std::string& texto);
std::string RepeteCaractere(const std::string& caractere, int vezes);
std::string RepeteTexto(const std::string& texto, int vezes);
std::string Espacos(int quantidade);
// Position is 1-based.
std::string ApagaTrecho(const std::string& texto, int posicao, int quantidade);

// --- characters ----------------------------------------------------------------
std::string SomenteNumeros(const std::string& texto);
std::string TrocaCaractere(const std::string& texto, const std::string& caractere,
                           const std::string& substituto);
std::string RemoveAcentos(const std::string& texto);
std::string RemoveAcentosSimbolos(const std::string& texto);
std::string RemoveCaracteres(const std::string& texto);
std::string NomeMes(int mes);  // "" outside 1..12

// --- numbers and check digits -----------------------------------------------
// Rounds half to even at the given number of decimals (the processor's rounding).
double ArredondaDecimais(int decimais, double valor);
// A currency value (four decimals) to a whole number: halves up, negatives cut towards zero.
int64_t ArredondaInteiro(double valor);
std::string Modulo11(const std::string& digitos, int pesoMaximo, bool resto);
int DigitoModulo(const std::string& digitos, int modulo);
std::string DigitoVerificadorBradesco(const std::string& numero);
bool ValidaCodigoBarrasBoleto(const std::string& codigo);
bool ValidaLinhaDigitavel(const std::string& linha);

// --- digest and encoding (each character taken as one byte, Latin-1) ------------
using TSha1Digest = std::array<unsigned char, 20>;
void Sha1Texto(const std::string& texto, TSha1Digest& digest);
std::string Sha1Hex(const TSha1Digest& digest);
std::string Codifica6Bits(const std::string& texto);

// UTF-8 helpers the other text units share.
std::u32string ParaU32(const std::string& texto);
std::string ParaUtf8(const std::u32string& texto);
