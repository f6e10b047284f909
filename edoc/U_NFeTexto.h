#pragma once
// The pipe-delimited NF-e text an outside NF-e emitter program reads: one
// record per line, the record tag followed by its fields, every field closed
// by a vertical bar, every line closed by a single carriage return. A note is
// written from its header row, its item rows and (outgoing notes) its
// duplicate rows; the values are taken as text exactly as the rows hold them.
#include <map>
#include <string>
#include <vector>

#include "platform/db/DelphiDate.h"

namespace db {
class DataSet;
}

namespace nfetexto {

// One row of values by field name, letter case ignored; a missing name reads "".
class Linha {
public:
  Linha() = default;
  Linha(std::initializer_list<std::pair<const std::string, std::string>> valores);
  void Define(const std::string& campo, const std::string& valor);
  std::string operator[](const std::string& campo) const;
  // Every column of the current row of `q`, as text ("" for null).
  static Linha DaConsulta(db::DataSet& q);

private:
  std::map<std::string, std::string> valores_;  // names in upper case
};

// "TAG|f1|f2|...|" and a carriage return.
std::string Registro(const std::string& tag, const std::vector<std::string>& campos);

// The item block of one item row (H, I, the ICMS, IPI, PIS and COFINS records).
std::string BlocoItem(const Linha& item);

// The whole text of one note, A to Z. `tpnf` "F" (outgoing, with the delivery
// place, the seal and the duplicates) or "ES" (purchase); `numero` the note
// number of record B; `infCplExtra` the extra complementary information
// appended to infCpl (already cut).
std::string TextoNota(const Linha& nota, const std::vector<Linha>& itens, const std::vector<Linha>& titulos,
                      const std::string& tpnf, const std::string& numero, const std::string& infCplExtra);

// The longest extra complementary information a note takes.
inline constexpr size_t kMaxInfCplExtra = 4344;
// `texto` cut to its first kMaxInfCplExtra characters (characters, not bytes).
std::string CortaInfCplExtra(const std::string& texto);

// "NFe_<menor>-<maior>_<usuário>_<DDMMYYYYHHMMSS><sufixo>.txt"; the numbers
// without decimals; backslash, slash, colon, asterisk, question mark, double
// quote, less-than, greater-than and vertical bar removed from the user and
// the suffix.
std::string NomeArquivoNFe(double menor, double maior, const std::string& usuario, db::TDateTime quando,
                           const std::string& sufixoRomaneio);
// The folder as stored, closed by the system's path separator when it is not already.
std::string CaminhoArquivoNFe(const std::string& pasta, const std::string& nome);

// "NOTA FISCAL|<quantidade>|", a carriage return, then the note texts.
std::string ConteudoArquivoNFe(int quantidade, const std::string& textos);

// UTF-8 to the Windows-1252 code page of the emitter's workstations; a
// character the code page lacks becomes "?".
std::string ParaWindows1252(const std::string& utf8);

}  // namespace nfetexto
