#pragma once
// Text routines of the global unit U_TALVO: number parsing, line handling,
// month names, date parts, Null helpers, and amounts and dates in words.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/DelphiDate.h"
#include "platform/db/Value.h"

// The number written in the text, or the default when it is not one. The
// text's own punctuation decides (never the machine's locale): "1.234,56",
// "1234,56", "1234.56" and "1,234.56" are all 1234.56; a lone "." followed
// by exactly three digits ("1.500") groups thousands, as the users write them.
double TextoParaValor(const std::string& texto, double padrao);

// Every occurrence of velho replaced by novo, left to right, without overlap.
std::string SubstituiTexto(const std::string& texto, const std::string& velho, const std::string& novo);
// The lines trimmed of blanks and control characters, joined with one blank.
std::string JuntaLinhas(const std::string& texto);
// Line breaks removed, then the text split at each of the separator characters.
void DivideLinhas(const std::string& texto, const std::string& separadores, std::vector<std::string>& linhas);
// Characters a file name cannot hold (" * / : < > ? \ |) become "-".
std::string TrocaCaracteresEspeciais(const std::string& texto);

std::string MesPorExtenso(int mes);

struct TDataHoraDecomposta {
  uint16_t Ano, Mes, Dia, Hora, Minuto, Segundo, Milissegundo;
};
TDataHoraDecomposta DecompoeDataHora(db::TDateTime dataHora);
db::TDateTime PrimeiroDiaMes(db::TDateTime data);

db::Value SeNulo(const db::Value& valor, const db::Value& alternativa);
db::Value SeVariant(const db::Value& condicao, const db::Value& seVerdadeiro, const db::Value& seFalso);

// Amount in words in Portuguese, with the currency's words ("real", "reais",
// "centavo", "centavos" by default): 2345.67 gives "dois mil trezentos e
// quarenta e cinco reais e sessenta e sete centavos".
std::string ValorPorExtenso(double valor, const std::string& moedaSingular = "real",
                            const std::string& moedaPlural = "reais",
                            const std::string& centavoSingular = "centavo",
                            const std::string& centavoPlural = "centavos");
// "<cidade>, <dia> de <Mês> de <ano>"; without a town, from the day on.
std::string DataPorExtenso(db::TDateTime data, const std::string& cidade = "");
