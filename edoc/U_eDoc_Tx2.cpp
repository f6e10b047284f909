/*
 * Turns query rows into "KEY=value" lines appended to a list the caller owns, then joins or
 * searches that list. The writers add lines in the order they are called, so the order of calls is
 * the order of the text. The field writer reads the row the query stands on and does not move it;
 * the part and first-row writers position the query and then use it. A FechaConsultaTx2 in the
 * caller's scope closes the query on the way out, also after an exception.
 */
#include "edoc/U_eDoc_Tx2.h"

#include <algorithm>
#include <cctype>
#include <variant>

#include "foundation/U_TALVO_Texto.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/OracleFunctions.h"

namespace {

std::string Maiusculas(std::string s) {
  // The unsigned char parameter matters: std::toupper is undefined for negative values, which
  // accented bytes can be.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

std::string Substitui(std::string s, char de, char para) {
  std::replace(s.begin(), s.end(), de, para);
  return s;
}

// An empty text counts as blank, but a tab or line break does not.
bool Vazio(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// Adds nothing when both addresses are blank. With only the carrier's address, that one becomes
// the main recipient, so EmailCCo never stands without EmailDestinatario.
void MontaEmail(std::vector<std::string>& lista, const std::string& destinatarios, const std::string& transportadora,
                const std::string& assunto, const std::string& texto, bool anexaPdf) {
  const bool temDest = !Vazio(destinatarios);
  const bool temTransp = !Vazio(transportadora);
  if (!temDest && !temTransp) return;
  if (temDest) {
    lista.push_back("EmailDestinatario=" + destinatarios);
    if (temTransp) lista.push_back("EmailCCo=" + transportadora);
  } else {
    lista.push_back("EmailDestinatario=" + transportadora);
  }
  lista.push_back(assunto);
  lista.push_back(texto);
  if (anexaPdf) lista.push_back("AnexaPDF=1");
}

}  // namespace

void EscreveCamposTx2(std::vector<std::string>& lista, db::DataSet& query) {
  // An empty list of decimals sends every column through the text path.
  static const std::vector<int> nenhuma;
  EscreveCamposTx2(lista, query, nenhuma);
}

void EscreveCamposTx2(std::vector<std::string>& lista, db::DataSet& query, const std::vector<int>& casas) {
  // The last column is the row's key and never a line.
  const int colunas = query.FieldCount() - 1;
  std::string convertido;
  for (int i = 0; i < colunas; ++i) {
    db::Field& campo = query.Fields(i);
    const db::Value& v = query.GetFieldValue(campo);
    if (v.IsNull()) continue;
    // `casas` may be shorter than the row: columns beyond its end, or with a negative entry, are
    // written as text. A 2 writes 3.5 as "3.50".
    if (static_cast<size_t>(i) < casas.size() && casas[static_cast<size_t>(i)] >= 0) {
      std::string& linha = lista.emplace_back(campo.FieldName());
      linha += '=';
      linha += db::DecimalRoundText(campo.AsFloat(), casas[static_cast<size_t>(i)]);
      continue;
    }
    // A text column's value is read where it is held (most lines of a long text);
    // any other goes through the field's text, as AsString gives it.
    const auto tipo = campo.DataType();
    // A text held in a numeric, date or boolean column still needs the field's formatting, so the
    // column type is checked as well as the value.
    const bool textoGuardado = v.IsText() && tipo != db::FieldType::Integer && tipo != db::FieldType::Float &&
                               tipo != db::FieldType::Date && tipo != db::FieldType::DateTime &&
                               tipo != db::FieldType::Boolean;
    if (!textoGuardado) convertido = campo.FormatValue(v);
    const std::string& bruto = textoGuardado ? std::get<std::string>(v.raw()) : convertido;
    // The server of the design treats an empty text as null; a blank is a value.
    if (bruto.empty()) continue;
    const std::string& nome = campo.FieldName();
    if (bruto.find_first_of("\r\n") != std::string::npos) {
      const std::string valor = JuntaLinhas(bruto);
      std::string linha;
      linha.reserve(nome.size() + 1 + valor.size());
      linha += nome;
      linha += '=';
      linha += valor;
      lista.push_back(std::move(linha));
      continue;
    }
    // One line (nearly every value): only its ends trimmed, as JuntaLinhas does, without copies.
    size_t a = 0, b = bruto.size();
    while (a < b && static_cast<unsigned char>(bruto[a]) <= ' ') ++a;
    while (b > a && static_cast<unsigned char>(bruto[b - 1]) <= ' ') --b;
    // For "  12 " the bounds are a=2 and b=4, giving "12". For blanks alone they meet, leaving
    // "KEY=".
    std::string& linha = lista.emplace_back();
    linha.reserve(nome.size() + 1 + (b - a));
    linha += nome;
    linha += '=';
    linha.append(bruto, a, b - a);
  }
}

void EscrevePartesTx2(std::vector<std::string>& lista, db::DataSet& query, const std::string& parte) {
  for (query.First(); !query.Eof(); query.Next()) {
    lista.push_back("INCLUIRPARTE=" + parte);
    EscreveCamposTx2(lista, query);
    lista.push_back("SALVARPARTE=" + parte);
  }
}

void EscrevePrimeiraLinhaTx2(std::vector<std::string>& lista, db::DataSet& query) {
  query.First();
  if (!query.Eof()) EscreveCamposTx2(lista, query);
}

FechaConsultaTx2::~FechaConsultaTx2() {
  // A destructor that lets an exception out ends the program, so a failing Close is swallowed
  // here.
  try {
    query_.Close();
  } catch (...) {
    // Closing never hides the failure that left the writer.
  }
}

std::string TextoTx2(const std::vector<std::string>& lista) {
  std::string texto;
  for (size_t i = 0; i < lista.size(); ++i) {
    // The separator goes between lines, so the text does not end in CR LF and an empty list gives
    // an empty text.
    if (i) texto += "\r\n";
    texto += lista[i];
  }
  return texto;
}

bool ValorTx2(const std::vector<std::string>& lista, const std::string& chave, std::string& valor) {
  const std::string procurada = Maiusculas(chave);
  for (const auto& linha : lista) {
    const size_t igual = linha.find('=');
    if (igual == std::string::npos) continue;
    if (Maiusculas(linha.substr(0, igual)) == procurada) {
      // The split is at the first "=", so "Texto=a=b" gives "a=b". `valor` stays untouched when no
      // key matches.
      valor = linha.substr(igual + 1);
      return true;
    }
  }
  return false;
}

void MontaEmailTx2NFe(std::vector<std::string>& lista, const std::string& destinatarios,
                      const std::string& transportadora, const std::string& numeroNota) {
  MontaEmail(lista, destinatarios, transportadora, "Assunto=NOTA FISCAL ELETRÔNICA : " + numeroNota,
             "Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica ", true);
}

void MontaEmailTx2NFSe(std::vector<std::string>& lista, const std::string& destinatarios,
                       const std::string& transportadora, const std::string& numeroNota) {
  // Commas become semicolons here because MontaEmail writes the addresses as it gets them: "a,b"
  // goes out as "a;b".
  MontaEmail(lista, Substitui(destinatarios, ',', ';'), Substitui(transportadora, ',', ';'),
             "Assunto=NOTA FISCAL DE SERVICO ELETRONICA : " + numeroNota,
             "Texto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica ", false);
}
