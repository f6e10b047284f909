/*
 * Builds the pipe-delimited text of a note and what surrounds it: the file's first line, its name,
 * its path and its Windows-1252 form. Values travel as text in Linha rows; Campos picks them by
 * name in record order and Registro joins them, so a record's layout is the order of the names
 * listed. TextoNota writes the header records and calls BlocoItem once per item row, which picks
 * the tax records by situation code. Nothing here keeps state between calls, and a name missing
 * from a row gives an empty field instead of an error.
 */
#include "edoc/U_NFeTexto.h"

#include <QChar>
#include <QDir>
#include <QString>
#include <algorithm>
#include <cctype>

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/FormatFloat.h"
#include "foundation/NumeroDigitado.h"

namespace nfetexto {

namespace {

// The cast through unsigned char is required: toupper is undefined for negative values, which the
// bytes of accented UTF-8 letters are where char is signed.
std::string Maiusculas(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// The fallback −1 equals none of the codes compared below, so a situation without a number falls
// to the branches for unlisted codes.
int Numero(const std::string& s) { return static_cast<int>(NumeroOuPadrao(s, -1)); }

// The result has as many entries as names given, because a missing value still adds an empty text.
// That keeps the later fields of a record in their positions.
std::vector<std::string> Campos(const Linha& l, std::initializer_list<const char*> nomes) {
  std::vector<std::string> v;
  v.reserve(nomes.size());
  for (const char* n : nomes) v.push_back(l[n]);
  return v;
}

// The ICMS fields after `orig`, by the situation code.
std::vector<std::string> CamposIcms(const Linha& i) {
  // These codes are compared as two-character text, unlike the group below, which is compared as a
  // number.
  const std::string cst = i["CST"];
  if (cst == "00") return Campos(i, {"CST", "modBC", "vBC", "pICMS", "vICMS"});
  if (cst == "10")
    return Campos(i, {"CST", "modBC", "vBC", "pICMS", "vICMS", "modBCST", "pMVast", "pRedBCST", "vBCST", "pICMSST",
                      "vICMSST"});
  if (cst == "20" || cst == "51") return Campos(i, {"CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS"});
  if (cst == "30") return Campos(i, {"CST", "modBCST", "pMVast", "pRedBCST", "vBCST", "pICMSST", "vICMSST"});
  if (cst == "60") return Campos(i, {"CST", "vBCST", "vICMSST"});
  if (cst == "70" || cst == "90")
    return Campos(i, {"CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS", "modBCST", "pMVast", "pRedBCST", "vBCST",
                      "pICMSST", "vICMSST"});
  const int n = Numero(cst);
  if (n == 40 || n == 41 || n == 50) return Campos(i, {"CST"});
  return {};  // a code outside the layout: the tag and orig alone
}

}  // namespace

Linha::Linha(std::initializer_list<std::pair<const std::string, std::string>> valores) {
  for (const auto& [k, v] : valores) Define(k, v);
}

// A later value for the same name replaces the earlier one, so of two columns differing only in
// letter case the last one stays.
void Linha::Define(const std::string& campo, const std::string& valor) { valores_[Maiusculas(campo)] = valor; }

// Looks up with find so that reading a missing name does not add it to the row.
std::string Linha::operator[](const std::string& campo) const {
  auto it = valores_.find(Maiusculas(campo));
  return it == valores_.end() ? std::string() : it->second;
}

// Reads the row the cursor is on and does not move it; the caller positions the query. Afterwards
// a null and an empty text can no longer be told apart.
Linha Linha::DaConsulta(db::DataSet& q) {
  Linha l;
  for (int i = 0; i < q.FieldCount(); ++i) {
    db::Field& f = q.Fields(i);
    l.Define(f.FieldName(), f.IsNull() ? std::string() : f.AsString());
  }
  return l;
}

// Registro("C02", {"123"}) gives "C02|123|" and the carriage return; with no fields only the tag
// and one bar remain, as in "M|".
std::string Registro(const std::string& tag, const std::vector<std::string>& campos) {
  std::string r = tag + "|";
  for (const auto& c : campos) r += c + "|";
  r += '\r';
  return r;
}

std::string BlocoItem(const Linha& i) {
  std::string t;
  t += Registro("H", Campos(i, {"nItem", "infAdProd"}));
  t += Registro("I", Campos(i, {"cProd", "cEAN", "xProd", "NCM", "EX_TIPI", "genero", "CFOP", "uCom", "qCom",
                                "vUnCom", "vProd", "cEANtrib", "uTrib", "qTrib", "vUnTrib", "vFrete", "vSeg", "vDesc"}));
  t += Registro("M", {});
  t += Registro("N", {});
  // The origin goes first, then the fields for the situation. With TAG_N "02", orig "0" and CST
  // "00", modBC "3", vBC "100.00", pICMS "18.00" and vICMS "18.00" give
  // "N02|0|00|3|100.00|18.00|18.00|".
  std::vector<std::string> icms{i["orig"]};
  for (auto& c : CamposIcms(i)) icms.push_back(c);
  t += Registro("N" + i["TAG_N"], icms);

  if (i["CRIA_TAG_O"] == "SIM") {
    t += Registro("O", Campos(i, {"clEnq", "CNPJProd", "cSelo", "qSelo", "cEnq"}));
    const int ipi = Numero(i["CST_IPI"]);
    // These situations carry the IPI value here and its base and rate in O10; the others write the
    // situation alone and no O10.
    const bool tributado = ipi == 0 || ipi == 49 || ipi == 50 || ipi == 99;
    t += Registro("O" + i["TAG_O07_O08"], tributado ? Campos(i, {"CST_IPI", "vIPI"}) : Campos(i, {"CST_IPI"}));
    if (tributado) t += Registro("O10", Campos(i, {"vBCIPI", "pIPI"}));
  }

  t += Registro("Q", {});
  // The PIS code chooses the layout: 1 and 2 go by base and percentage, 3 by quantity and unit
  // rate, 4 and 6 to 9 carry the code alone, and 99 puts base and rate in a separate Q07. Any
  // other code leaves the tag without fields.
  const int pis = Numero(i["CST_PIS"]);
  std::vector<std::string> camposPis;
  if (pis == 1 || pis == 2) camposPis = Campos(i, {"CST_PIS", "vBC_PIS", "pPIS", "vPIS"});
  else if (pis == 3) camposPis = Campos(i, {"CST_PIS", "qBCProd", "vAliqProd", "vPIS"});
  else if (pis == 4 || pis == 6 || pis == 7 || pis == 8 || pis == 9) camposPis = Campos(i, {"CST_PIS"});
  else if (pis == 99) camposPis = Campos(i, {"CST_PIS", "vPIS"});
  t += Registro("Q" + i["TAG_Q"], camposPis);
  if (pis == 99) t += Registro("Q07", Campos(i, {"vBC_PIS", "pPIS"}));
  if (pis != 7) {
    t += Registro("R", Campos(i, {"vPIS"}));
    t += Registro("R02", Campos(i, {"vBC_PIS", "pPIS"}));
  }

  t += Registro("S", {});
  // COFINS follows the same split as PIS. The row must name its columns exactly as spelled here,
  // letter case aside, since a name that differs reads as empty without an error.
  const int cofins = Numero(i["CST_CONFINS"]);
  std::vector<std::string> camposCofins;
  if (cofins == 1 || cofins == 2) camposCofins = Campos(i, {"CST_CONFINS", "vBC_COFINS", "pCOFINS", "vCOFINS"});
  else if (cofins == 3) camposCofins = Campos(i, {"CST_CONFINS", "qBCProd_COFINS", "vAliqProd_COFINS", "vCOFINS"});
  else if (cofins == 4 || cofins == 6 || cofins == 7 || cofins == 8 || cofins == 9)
    camposCofins = Campos(i, {"CST_CONFINS"});
  else if (cofins == 99) camposCofins = Campos(i, {"CST_CONFINS", "vCOFINS"});
  t += Registro("S" + i["TAG_S"], camposCofins);
  if (cofins == 99) t += Registro("S07", Campos(i, {"vBC_COFINS", "pCOFINS"}));
  return t;
}

std::string TextoNota(const Linha& n, const std::vector<Linha>& itens, const std::vector<Linha>& titulos,
                      const std::string& tpnf, const std::string& numero, const std::string& infCplExtra) {
  const bool saida = tpnf == "F";
  std::string t;
  t += Registro("A", Campos(n, {"versao", "id"}));
  // The note number comes from the caller, not from the row, and has to sit between serie and
  // dEmi.
  std::vector<std::string> b = Campos(n, {"cUF", "cNF", "natOp", "indPag", "mod", "serie"});
  b.push_back(numero);
  for (auto& c : Campos(n, {"dEmi", "dSaiEnt", "tpNF", "cMunFG", "tpImp", "tpEmis", "cDV", "tpAmb", "finNFe",
                            "procEmi", "verProc"}))
    b.push_back(c);
  t += Registro("B", b);
  t += Registro("C", Campos(n, {"xNome", "xFant", "IE", "IEST", "IM", "CNAE"}));
  t += Registro("C02", Campos(n, {"CNPJ"}));
  t += Registro("C05", Campos(n, {"xLgr", "nro", "xCpl", "xBairro", "cMun", "xMun", "UF", "CEP", "cPais", "xPais",
                                  "fone"}));
  t += Registro("E", Campos(n, {"xNomedest", "IEdest", "ISUF"}));
  t += Registro("E" + n["TAG_E02_03"], Campos(n, {"CNPJdest"}));
  t += Registro("E05", Campos(n, {"xLgrdest", "nrodest", "xCpldest", "xBairrodest", "cMundest", "xMundest", "UFdest",
                                  "CEPdest", "cPaisdest", "xPaisdest", "fonedest"}));
  if (saida && !n["SEQUENCIAL_LOCAL_ENTREGA"].empty())
    t += Registro("G", Campos(n, {"CNPJentr", "xLgrentr", "nroentr", "xCplentr", "xBairroentr", "cMunentr", "xMunentr",
                                  "UFentr"}));
  for (const auto& i : itens) t += BlocoItem(i);
  t += Registro("W", {});
  t += Registro("W02", Campos(n, {"vBC_ICMS", "vICMS", "vBCST_ICMS", "vST", "vProd", "vFrete", "vSeg", "vDesc", "vII",
                                  "vIPI", "vPIS", "vCOFINS", "vOutro", "vNF"}));
  t += Registro("X", Campos(n, {"modFrete"}));
  std::string ie = n["IE_TRANS"];
  if (ie == "ISENTO") ie = " ";
  t += Registro("X03", {n["xNome_TRANS"], ie, n["xEnder_TRANS"], n["UF_TRANS"], n["xMun_TRANS"]});
  t += n["CPF_CNPJ_TRANS"] + "|\r";
  t += Registro("X18", Campos(n, {"placa", "UF_placa", "RNTC"}));
  t += Registro("X26", Campos(n, {"qVol", "esp", "marca", "nVol", "pesoL", "pesoB"}));
  if (saida) {
    t += Registro("X33", Campos(n, {"nLacre"}));
    t += Registro("Y", {});
    // The invoice fields are read from the first duplicate row only, while each row gives its own
    // Y07. Without duplicates Y02 is still written, with four empty fields.
    const Linha fatura = titulos.empty() ? Linha() : titulos.front();
    t += Registro("Y02", Campos(fatura, {"NFAT", "VOrig", "VDesc", "VLiq"}));
    for (const auto& d : titulos) t += Registro("Y07", Campos(d, {"NDup", "DVenc", "VDup"}));
  }
  // The extra text joins infCpl in the same field with no separator added between them.
  t += Registro("Z", {n["infAdFisco"], n["infCpl"] + infCplExtra});
  return t;
}

std::string CortaInfCplExtra(const std::string& texto) {
  const QString s = QString::fromStdString(texto);
  // Lengths are counted in UTF-16 units, so an accented letter such as "ã" counts once although it
  // takes two bytes in UTF-8.
  if (s.size() <= static_cast<qsizetype>(kMaxInfCplExtra)) return texto;
  return s.left(static_cast<qsizetype>(kMaxInfCplExtra)).toStdString();
}

namespace {
std::string SemCaracteresDeArquivo(const std::string& s) {
  std::string r;
  for (char c : s)
    if (std::string_view("\\/:*?\"<>|").find(c) == std::string_view::npos) r += c;
  return r;
}
}  // namespace

// Notes 10 to 12 of user ANA at 14:07:09 on 5 March 2024 give "NFe_10-12_ANA_05032024140709.txt".
// In the format "nn" stands for minutes, as "mm" is the month. The suffix is appended directly, so
// it must bring its own separator.
std::string NomeArquivoNFe(double menor, double maior, const std::string& usuario, db::TDateTime quando,
                           const std::string& sufixoRomaneio) {
  return "NFe_" + db::FormatFloat("0", menor) + "-" + db::FormatFloat("0", maior) + "_" +
         SemCaracteresDeArquivo(usuario) + "_" + db::FormatDateTime("ddmmyyyyhhnnss", quando) +
         SemCaracteresDeArquivo(sufixoRomaneio) + ".txt";
}

std::string CaminhoArquivoNFe(const std::string& pasta, const std::string& nome) {
  const char sep = QDir::separator().toLatin1();
  // The empty test comes first because back() is undefined on an empty text.
  if (!pasta.empty() && pasta.back() == sep) return pasta + nome;
  return pasta + sep + nome;
}

// The count is written as given and must equal the number of notes in `textos`.
std::string ConteudoArquivoNFe(int quantidade, const std::string& textos) {
  return "NOTA FISCAL|" + std::to_string(quantidade) + "|\r" + textos;
}

std::string ParaWindows1252(const std::string& utf8) {
  // The characters of 0x80..0x9F in the code page.
  static const char16_t kAltos[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  const QString s = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  std::string r;
  r.reserve(utf8.size());
  for (QChar ch : s) {
    const char16_t u = ch.unicode();
    // ASCII and 0xA0 to 0xFF have the same numbers in Unicode and in the code page, so they are
    // copied as one byte: "ã" becomes 0xE3.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      r += static_cast<char>(u);
      continue;
    }
    char c = '?';
    // The table index is the distance from 0x80: the euro sign at index 0 gives 0x80, and the em
    // dash at index 23 gives 0x97.
    for (int k = 0; k < 32; ++k)
      if (kAltos[k] != 0 && kAltos[k] == u) c = static_cast<char>(0x80 + k);
    r += c;
  }
  return r;
}

}  // namespace nfetexto
