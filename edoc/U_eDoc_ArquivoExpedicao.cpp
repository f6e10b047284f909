// The clients' expedition files (see the header).
#include "edoc/U_eDoc_ArquivoExpedicao.h"

#include <QRegularExpression>
#include <QString>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>

#include "edoc/U_NFeTexto.h"
#include "edoc/U_eDoc_Frame.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"

namespace {

// The same value looks up the default sender and is passed along with each queued e-mail.
constexpr double kProcessoExpedicao = 7;
const char* const kVisaoDados = "TALVO_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC";

db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

std::string Texto(const db::Field& f) { return f.IsNull() ? std::string() : f.AsString(); }
// Turns ids and numbers into text for messages and the file name; null gives empty text.
std::string Inteiro(const db::Value& v) { return v.IsNull() ? std::string() : db::FormatNumber(v.AsFloat()); }

// Swaps byte for byte, so the length stays the same. The characters passed here are ASCII, which
// never occur inside a multi-byte UTF-8 character.
std::string Troca(std::string s, char de, char para) {
  for (char& c : s)
    if (c == de) c = para;
  return s;
}
std::string Apara(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
// Looks only at the start and minds case: "Data Saída" begins with "Data", "DATA SAÍDA" does not.
bool Comeca(const std::string& s, const char* prefixo) { return s.rfind(prefixo, 0) == 0; }

// Decides how the Regra functions and the JSON branch turn a column into text. Zeros is recognised
// only when the caller asks for it; otherwise such a field is classed by its column type.
enum class Tipo { Fixo, Data, Hora, Zeros, Numero, Texto };

// The field's kind by its caption, then by the column's data type.
Tipo TipoCampo(const CampoLayoutExpedicao& c, const db::Field& f, bool reconheceZeros) {
  // The order settles captions that fit two kinds: "Data e Hora" is a Data, because the prefix is
  // tested before HORA. HORA may stand anywhere and in any case, so "Data" must stay ahead of it.
  if (Comeca(c.descricao, "Texto Fixo")) return Tipo::Fixo;
  if (Comeca(c.descricao, "Data")) return Tipo::Data;
  if (QString::fromStdString(c.descricao).toUpper().contains("HORA")) return Tipo::Hora;
  if (reconheceZeros && Comeca(c.descricao, "Zeros")) return Tipo::Zeros;
  if (f.DataType() == db::FieldType::Float || f.DataType() == db::FieldType::Integer) return Tipo::Numero;
  return Tipo::Texto;
}

// A text in the short date format (day/month/year).
bool LeData(const std::string& texto, db::TDateTime& data) {
  // Checks the shape only: 99/99/9999 gets through and is left to StrToDateTime, whose exception
  // then means "not a date". A value with a time after the date does not match.
  static const QRegularExpression forma(R"(^\d{1,2}/\d{1,2}/\d{4}$)");
  if (!forma.match(QString::fromStdString(texto)).hasMatch()) return false;
  try {
    data = db::StrToDateTime(texto);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// A date is written again with the format; else, for a format with "9", the edit mask lays the value out.
std::string PassoDataMascara(const std::string& valor, const std::string& f, bool fixo, bool mascara) {
  db::TDateTime data;
  // Tried first and for whatever kind the caller passes, so a plain text shaped like a date is
  // rewritten too: 1/2/2000 with yyyymmdd gives 20000201.
  if (LeData(valor, data)) return db::FormatDateTime(f, data);
  // A fixed text is its own format, so a 9 in it is content and must not be read as a mask.
  if (mascara && !fixo && f.find('9') != std::string::npos) return db::FormatMaskText(f, valor);
  return valor;
}

// The number of a number column; null with a format beginning "9" is one blank.
std::string Numero(const db::Field& v, const std::string& f, bool brancoNulo) {
  // Only the "F" file keeps this blank; the other writers that come through here trim the value.
  if (v.IsNull() && brancoNulo && Comeca(f, "9")) return " ";
  return FormataNumeroBanco(f, v.Value());
}

// A text column read as a number (null as 0).
db::Value TextoComoNumero(const db::Field& v) {
  // A blank code under the format 0000 is thus written as 0000 instead of failing in the
  // conversion.
  const std::string t = Apara(Texto(v));
  if (t.empty()) return db::Value(0.0);
  return db::Value(db::StrToFloat(t));
}

// Rule of the fixed-width fields, of CSV and of the first field of ";" and "|" files.
std::string RegraA(const CampoLayoutExpedicao& c, const db::Field& v, Tipo tipo) {
  const std::string& f = c.formato;
  if (tipo == Tipo::Numero) return Numero(v, f, true);
  // Text columns split by format. One beginning 0 or 9 is treated as a number, so "42" with 00000
  // gives 00042; any other is padded or cut to the format's length. A Data value stays raw here
  // and takes its format in the last step.
  std::string r;
  if (tipo == Tipo::Fixo) r = f;
  else if (tipo == Tipo::Data) r = Texto(v);
  else if (tipo == Tipo::Hora) r = FormataDataBanco(Texto(v), f);
  else if (Comeca(f, "0") || Comeca(f, "9")) r = FormataNumeroBanco(f, TextoComoNumero(v));
  else r = CompletaTextoLayout(f, Texto(v));
  return PassoDataMascara(r, f, tipo == Tipo::Fixo, true);
}

// Rule of the fields after the first of ";" and "|" files.
std::string RegraB(const CampoLayoutExpedicao& c, const db::Field& v, Tipo tipo, char separador) {
  const std::string& f = c.formato;
  if (tipo == Tipo::Numero) return Numero(v, f, true);
  // Unlike RegraA, a text is not fitted to the format's length, and its commas become points:
  // "1,5" is written 1.5. Data fields take that same branch and are formatted in the last step.
  std::string r;
  if (tipo == Tipo::Fixo) r = Troca(f, separador, ' ');
  else if (tipo == Tipo::Hora) r = FormataDataBanco(Texto(v), f);
  else if (tipo == Tipo::Zeros) r = f;
  else r = Troca(Texto(v), ',', '.');
  return PassoDataMascara(r, f, tipo == Tipo::Fixo, true);
}

// A "," file: the first field gets neither the date nor the mask step.
std::string RegraT(const CampoLayoutExpedicao& c, const db::Field& v, Tipo tipo, bool primeiro) {
  const std::string& f = c.formato;
  std::string r;
  if (tipo == Tipo::Numero) r = primeiro ? Numero(v, f, true) : FormataNumeroBanco(f, v.Value());
  else if (tipo == Tipo::Fixo || tipo == Tipo::Zeros) r = f;
  else if (tipo == Tipo::Hora) r = FormataDataBanco(Texto(v), f);
  else r = Troca(Texto(v), ',', '.');
  // The outer swap has to come last: a number whose format has a decimal comma arrives as 12,50
  // and would otherwise split into two fields. It becomes 12.50.
  if (!primeiro) r = Troca(PassoDataMascara(r, f, tipo == Tipo::Fixo, false), ',', '.');
  return r;
}

// RFC 4180: a value holding the separator, a quote or a line break is quoted, its quotes doubled.
std::string CampoCsv(const std::string& valor) {
  // A value a;b"c comes out as "a;b""c"; one without these characters is written as it is.
  if (valor.find_first_of(";\"\r\n") == std::string::npos) return valor;
  std::string out = "\"";
  for (char ch : valor) {
    if (ch == '"') out += '"';
    out += ch;
  }
  return out + "\"";
}

std::string TextoJson(const std::string& valor) {
  std::string out = "\"";
  const QString q = QString::fromStdString(valor);
  for (const QChar ch : q) {
    const char16_t u = ch.unicode();
    if (u == '"') out += "\\\"";
    else if (u == '\\') out += "\\\\";
    else if (u == '\n') out += "\\n";
    else if (u == '\r') out += "\\r";
    else if (u == '\t') out += "\\t";
    else if (u < 0x20 || u > 0x7E) {
      // Holds the six characters of an escape and the closing zero.
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(u));
      out += buf;
    } else {
      out += static_cast<char>(u);
    }
  }
  return out + "\"";
}

std::string NumeroJson(const db::Field& v) {
  if (v.IsNull()) return "null";
  if (v.DataType() == db::FieldType::Integer) return std::to_string(v.AsInteger());
  // Fifteen significant digits hide the binary tail, so 0.1 stays 0.1. QString::number writes a
  // point whatever the locale, as JSON requires.
  return QString::number(v.AsFloat(), 'g', 15).toStdString();
}

// Counts from 1 for the reader: index 0 captioned "Lote" gives "1 - Lote". This is the text the
// failure message shows.
std::string Posicao(size_t i, const CampoLayoutExpedicao& c) { return std::to_string(i + 1) + " - " + c.descricao; }

// The data view's columns, upper case.
const std::set<std::string>& ColunasVisaoDados() {
  // Kept per thread, so no lock is needed. The set is read again when the session object differs
  // or the set is empty.
  static thread_local std::set<std::string> colunas;
  static thread_local const void* sessao = nullptr;
  if (sessao != &Sessao() || colunas.empty()) {
    colunas.clear();
    db::Query q(&DataModule_Library->Database1);
    // The false condition returns no rows but still describes the columns.
    q.SQL().SetText(std::string("SELECT * FROM ") + kVisaoDados + " WHERE 1 = 0");
    q.Open();
    for (int i = 0; i < q.FieldCount(); ++i)
      colunas.insert(QString::fromStdString(q.Fields(i).FieldName()).toUpper().toStdString());
    // Recorded only after the columns were read.
    sessao = &Sessao();
  }
  return colunas;
}

}  // namespace

// --- value formatting --------------------------------------------------------------------------

std::string FormataNumeroBanco(const std::string& formato, const db::Value& numero) {
  // The mask works with a point even if the layout uses a comma, and FM is taken out because the
  // statement adds its own.
  std::string mascara = Troca(formato, ',', '.');
  for (size_t p; (p = mascara.find("FM")) != std::string::npos;) mascara.erase(p, 2);
  // A null number or an empty mask gives empty text without a trip to the database.
  if (mascara.empty() || numero.IsNull()) return {};
  // With the format 000,00 and 12.5 the mask is 000.00, TO_CHAR gives 012.50, and the comma put
  // back below makes it 012,50. LPAD holds the result to the mask's length, so 12345 under 000
  // comes back as three # signs.
  const db::Value r = Sessao().QueryValue(
      "SELECT TRIM(LPAD(TO_CHAR(:VALOR, 'FM' || :MASCARA), LENGTH(:MASCARA))) FROM DUAL",
      {{"VALOR", db::Value(numero.AsFloat())}, {"MASCARA", mascara}});
  const std::string texto = r.IsNull() ? std::string() : r.AsString();
  return formato.find(',') != std::string::npos ? Troca(texto, '.', ',') : texto;
}

std::string FormataDataBanco(const std::string& valor, const std::string& formato) {
  if (Apara(valor).empty() || formato.empty()) return {};
  // Here the format is an Oracle one, not that of FormatDateTime: HH24MI turns 05/06/2000 14:30:00
  // into 1430. A value Oracle cannot read as a date raises an error that ends the file.
  const db::Value r = Sessao().QueryValue(
      "SELECT TO_CHAR(TO_DATE(:VALOR, 'DD/MM/YYYY HH24:MI:SS'), :MASCARA) FROM DUAL",
      {{"VALOR", valor}, {"MASCARA", Troca(formato, ',', '.')}});
  return r.IsNull() ? std::string() : r.AsString();
}

std::string CompletaTextoLayout(const std::string& formato, const std::string& valor) {
  // Only the length of the format counts, in characters and not bytes: XXXXX turns "AB" into "AB"
  // plus three blanks and "ABCDEFG" into "ABCDE". An empty format gives empty text.
  const int tamanho = static_cast<int>(QString::fromStdString(formato).size());
  QString v = QString::fromStdString(valor.empty() ? std::string(" ") : valor);
  if (v.size() > tamanho) v.truncate(tamanho);
  return v.leftJustified(tamanho, ' ').toStdString();
}

// --- the layout ----------------------------------------------------------------------------------

std::string FormatoLayoutArquivo(double idLayout) {
  const db::Value v = Sessao().QueryValue(
      "SELECT FORMATO FROM TALVO_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :ID",
      {{"ID", idLayout}});
  // Empty text matches no known kind, so a layout with a null format writes no file.
  return v.IsNull() ? std::string() : Apara(v.AsString());
}

std::vector<CampoLayoutExpedicao> CamposLayoutExpedicao(double idLayout) {
  // A field the offered list does not know keeps its column name as caption; the data query refuses it.
  db::Query q(&DataModule_Library->Database1);
  // The order of these rows is the order of the fields in the file; the id settles equal ORDEM
  // values, so the order does not vary between runs.
  q.SQL().SetText(
      "SELECT LC.CAMPO, NVL(CD.DESCRICAO, LC.CAMPO) DESCRICAO, LC.FORMATO "
      "  FROM TALVO_VEN.LAYOUT_EXP_REC_CAMPOS LC "
      "  LEFT JOIN TALVO_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP CD ON CD.CAMPO = LC.CAMPO "
      " WHERE LC.ID_LAYOUT_ARQUIVO_EXP_REC = :ID "
      " ORDER BY LC.ORDEM, LC.ID_LAYOUT_EXP_REC_CAMPOS");
  q.ParamByName("ID").SetAsFloat(idLayout);
  q.Open();
  std::vector<CampoLayoutExpedicao> campos;
  for (q.First(); !q.Eof(); q.Next())
    campos.push_back({Apara(Texto(q.FieldByName("CAMPO"))), Texto(q.FieldByName("DESCRICAO")),
                      Texto(q.FieldByName("FORMATO"))});
  return campos;
}

std::string SqlDadosLayoutExpedicao(const std::vector<CampoLayoutExpedicao>& campos, std::string& campoAtual) {
  // A column name cannot be a bind parameter and is joined into the statement, so each must look
  // like an identifier and exist in the view.
  static const QRegularExpression nome("^[A-Z][A-Z0-9_]*$");
  const std::set<std::string>& colunas = ColunasVisaoDados();
  std::string lista;
  for (size_t i = 0; i < campos.size(); ++i) {
    // Set before the check so that the caller's message can name the refused field.
    campoAtual = Posicao(i, campos[i]);
    // Upper case is needed because Oracle compares quoted names exactly, and the cached columns
    // are upper case too.
    const std::string coluna = QString::fromStdString(campos[i].campo).toUpper().toStdString();
    if (!nome.match(QString::fromStdString(coluna)).hasMatch() || !colunas.count(coluna))
      throw std::runtime_error("O campo \"" + campos[i].campo + "\" não é uma coluna dos dados da Expedição.");
    lista += (lista.empty() ? "" : ", ") + std::string("TMP.\"") + coluna + "\"";
  }
  // The fields LOTE and PESO select TMP."LOTE", TMP."PESO", in that order.
  // ConteudoArquivoExpedicao reads columns by position and relies on this.
  return "SELECT " + lista + " FROM " + kVisaoDados +
         " TMP WHERE TMP.ID_NOTA_FISCAL = :ID_NOTA_FISCAL ORDER BY TMP.ID_ITEM_PEDIDO_LOTE";
}

// Also the test for a known kind: the caller takes an empty extension as "write no file".
std::string ExtensaoArquivoExpedicao(const std::string& formato) {
  if (formato == "T" || formato == "P" || formato == "F" || formato == "I") return ".txt";
  if (formato == "E") return ".csv";
  if (formato == "J") return ".json";
  return {};
}

std::string ConteudoArquivoExpedicao(db::DataSet& dados, const std::string& formato,
                                     const std::vector<CampoLayoutExpedicao>& campos, std::string& campoAtual) {
  const std::string fim = "\r\n";
  // Column i belongs to campos[i], so both must come from the same layout; the smaller count keeps
  // the index valid in each.
  const size_t n = std::min(campos.size(), static_cast<size_t>(dados.FieldCount()));
  std::string out;
  if (formato == "J") {
    std::string registros;
    for (dados.First(); !dados.Eof(); dados.Next()) {
      std::string objeto;
      for (size_t i = 0; i < n; ++i) {
        const CampoLayoutExpedicao& c = campos[i];
        // Updated before a field is formatted, so an exception leaves the failing field's name
        // with the caller.
        campoAtual = Posicao(i, c);
        const db::Field& v = dados.Fields(static_cast<int>(i));
        const Tipo tipo = TipoCampo(c, v, false);
        std::string valor;
        // Numbers go out raw, without the layout's format. Other values that read as dates are
        // formatted, but the edit mask is not applied.
        if (tipo == Tipo::Numero) valor = NumeroJson(v);
        else if (tipo == Tipo::Fixo) valor = TextoJson(c.formato);
        else valor = TextoJson(PassoDataMascara(Texto(v), c.formato, false, false));
        objeto += (i ? "," : "") + TextoJson(c.descricao) + ":" + valor;
      }
      registros += (registros.empty() ? "" : ",") + std::string("{") + objeto + "}";
    }
    // No rows gives an empty array.
    return "[" + registros + "]";
  }
  if (formato == "E") {
    // Only the "E" file has a heading line; it is built from the captions and quoted like the
    // values.
    for (size_t i = 0; i < n; ++i) out += (i ? ";" : "") + CampoCsv(campos[i].descricao);
    out += fim;
  } else if (formato != "T" && formato != "P" && formato != "I" && formato != "F") {
    return {};
  }
  // Used by "P" and "I" alone; "E" and "T" write their separators directly and "F" has none.
  const char separador = formato == "P" ? ';' : formato == "I" ? '|' : formato == "T" ? ',' : ';';
  for (dados.First(); !dados.Eof(); dados.Next()) {
    for (size_t i = 0; i < n; ++i) {
      const CampoLayoutExpedicao& c = campos[i];
      campoAtual = Posicao(i, c);
      const db::Field& v = dados.Fields(static_cast<int>(i));
      if (formato == "F") {
        // Not trimmed, since the padding is what places the columns.
        out += RegraA(c, v, TipoCampo(c, v, false));
      } else if (formato == "E") {
        // Trimmed before quoting, so outer blanks are gone when the quotes are added.
        out += (i ? ";" : "") + CampoCsv(Apara(RegraA(c, v, TipoCampo(c, v, false))));
      } else if (formato == "T") {
        out += (i ? "," : "") + Apara(RegraT(c, v, TipoCampo(c, v, true), i == 0));
      } else {
        // Zeros is asked for only after the first field, because RegraA has no case for it.
        const Tipo tipo = TipoCampo(c, v, i > 0);
        const std::string valor = i == 0 ? RegraA(c, v, tipo) : RegraB(c, v, tipo, separador);
        // A separator inside a value would split the line: it becomes a blank.
        out += (i ? std::string(1, separador) : "") + Apara(Troca(valor, separador, ' '));
      }
    }
    out += fim;
  }
  return out;
}

// --- the run -------------------------------------------------------------------------------------

void ArquivoExpedicao::EnviaArquivoExpedicao(db::DataSet& selecao) {
  // Holds the two opening log lines back until a client really has sending turned on, and then
  // writes them once per run.
  bool primeira = true;
  // The order number is optional in the selection; without that column an empty text takes the
  // place of the mark in the e-mail.
  const bool temPedido = selecao.FindField("SEQUENCIAL_PEDIDO") != nullptr;
  for (selecao.First(); !selecao.Eof(); selecao.Next()) {
    // Cleared for each document. GeraArquivoExpedicao sets it once the note has data and clears it
    // again when no file is made or no address is found.
    FcontrolaExibicaoMSGExpedicao = false;
    const db::Value entidade = selecao.FieldByName("ID_ENTIDADE_DEST").Value();
    db::Query cliente(&DataModule_Library->Database1);
    cliente.SQL().SetText(
        "SELECT NVL(C.ENVIAR_ARQUIVO_EXPEDICAO_EMAIL, 0) ENVIAR, C.ID_LAYOUT_ARQUIVO_EXP_REC, LA.ATIVO, LA.EXPEDICAO, "
        "       LA.ID_LAYOUT_ARQUIVO_EXP_REC LAYOUT "
        "  FROM TALVO_FIN.CLIENTE C "
        "  LEFT JOIN TALVO_VEN.LAYOUT_ARQUIVO_EXP_REC LA ON LA.ID_LAYOUT_ARQUIVO_EXP_REC = C.ID_LAYOUT_ARQUIVO_EXP_REC "
        " WHERE C.ID_ENTIDADE = :ID_ENTIDADE ORDER BY C.CODIGO_CLIENTE");
    cliente.ParamByName("ID_ENTIDADE").SetValue(entidade);
    cliente.Open();
    if (cliente.IsEmpty()) continue;
    const double idLayout = cliente.FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC").AsFloat();
    // LAYOUT comes from the outer join and is null when the client's layout id finds no row; the
    // two checks then have nothing to look at.
    if (!cliente.FieldByName("LAYOUT").IsNull()) {
      const std::string inicio = "Arquivo Expedição não enviado porque o Layout " +
                                 Inteiro(cliente.FieldByName("LAYOUT").Value()) +
                                 " parametrizado nas Preferências do Cliente " + Inteiro(entidade);
      if (cliente.FieldByName("ATIVO").AsInteger() == 0) {
        log_(inicio + " não está Ativo.", clLogVermelho);
        continue;
      }
      if (cliente.FieldByName("EXPEDICAO").AsInteger() != 1) {
        log_(inicio + " não é do tipo Expedição.", clLogVermelho);
        continue;
      }
    }
    // Tested after the layout checks, so an inactive or wrong layout is logged even for a client
    // with sending turned off.
    if (cliente.FieldByName("ENVIAR").AsInteger() != 1) continue;
    if (primeira) {
      log_("Configurando Layout Da Expedição para envio de email...", clLogPreto);
      log_("Carregando parâmetros...", clLogPreto);
      primeira = false;
    }
    const std::vector<CampoLayoutExpedicao> campos = CamposLayoutExpedicao(idLayout);
    // A layout without fields is passed over without a message.
    if (campos.empty()) continue;
    GeraArquivoExpedicao(campos, Inteiro(selecao.FieldByName("NUMERO_DOCUMENTO").Value()),
                         static_cast<int>(selecao.FieldByName("CODIGO_EMPRESA").AsInteger()),
                         Texto(selecao.FieldByName("NOME_DEST")), idLayout,
                         selecao.FieldByName("ID_NOTA_FISCAL").AsFloat(), entidade.IsNull() ? 0 : entidade.AsFloat(),
                         temPedido ? Inteiro(selecao.FieldByName("SEQUENCIAL_PEDIDO").Value()) : std::string());
  }
  selecao.First();
  // vExisteAutoTexto is set by NotificaArquivoExpedicao, so the closing line needs a file and a
  // configured text.
  if (FcontrolaExibicaoMSGExpedicao && vExisteAutoTexto)
    log_("Envio de email com o Layout da Expedição finalizado.", clLogPreto);
}

void ArquivoExpedicao::GeraArquivoExpedicao(const std::vector<CampoLayoutExpedicao>& campos,
                                            const std::string& numeroNota, int empresa, const std::string& /*nomeDest*/,
                                            double idLayout, double idNota, double idEntidade,
                                            const std::string& pedido) {
  std::vector<std::string> emails;
  {
    db::Query q(&DataModule_Library->Database1);
    q.SQL().SetText(
        "SELECT DISTINCT EMAIL FROM TALVO_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO_MAIL = 'FA' "
        "AND EMAIL IS NOT NULL ORDER BY EMAIL");
    q.ParamByName("ID_ENTIDADE").SetAsFloat(idEntidade);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) emails.push_back(q.Fields(0).AsString());
  }
  // Declared outside the try, as is caminho, because the handler needs the field's name for the
  // message and the path for the clean-up.
  std::string campoAtual;
  std::string caminho;
  try {
    db::Query dados(&DataModule_Library->Database1);
    dados.SQL().SetText(SqlDadosLayoutExpedicao(campos, campoAtual));
    dados.ParamByName("ID_NOTA_FISCAL").SetAsFloat(idNota);
    dados.Open();
    if (dados.IsEmpty()) {
      // Nothing went wrong: a load list shipped without the reader has no file to send.
      log_("Arquivo Layout Da Expedição não foi gerado, pois não existe dados de Expedição por Leitora para envio do "
           "Arquivo por E-mail!",
           clLogPreto);
      return;
    }
    FcontrolaExibicaoMSGExpedicao = true;
    const std::string formato = FormatoLayoutArquivo(idLayout);
    const std::string extensao = ExtensaoArquivoExpedicao(formato);
    if (extensao.empty()) {
      // A kind the registry does not know writes no file.
      FcontrolaExibicaoMSGExpedicao = false;
      return;
    }
    // Note 1234 with the "E" kind gives EXPEDICAO_NF1234.csv. The folder is joined as it is, so
    // pasta_ must end with a separator.
    caminho = pasta_ + "EXPEDICAO_NF" + numeroNota + extensao;
    std::remove(caminho.c_str());
    // The whole text is built and converted before the file is opened, so a field that fails to
    // format leaves no half-written file.
    const std::string conteudo = nfetexto::ParaWindows1252(ConteudoArquivoExpedicao(dados, formato, campos, campoAtual));
    // Binary mode keeps Windows from turning each \r\n into \r\r\n.
    std::ofstream out(caminho, std::ios::binary | std::ios::trunc);
    out << conteudo;
    out.close();
    // Checked after the close, because buffered data may fail to reach the disk only then.
    if (!out) throw std::runtime_error("Não foi possível gravar o arquivo " + caminho);
  } catch (const std::exception& e) {
    log_("Este cliente está configurado para enviar arquivo da Expedição por e-mail e o Layout configurado possui o "
         "campo " + campoAtual + " com problema de formato." +
             " Por favor, verifique o Cadastro de Layout de Arquivo Expedição/Recepção! " + e.what(),
         clLogVermelho);
    FcontrolaExibicaoMSGExpedicao = false;
    // Still empty when the failure came before the name was chosen.
    if (!caminho.empty()) std::remove(caminho.c_str());
    return;
  }
  // The result is not used, so a failure for one address does not stop the others.
  for (const std::string& email : emails)
    NotificaArquivoExpedicao(caminho, email, empresa, numeroNota, Inteiro(db::Value(idNota)), pedido);
  // Must follow the loop: NotificaArquivoExpedicao reads the file from disk again for each
  // address.
  std::remove(caminho.c_str());
  if (emails.empty()) {
    log_("Este cliente não possui email parametrizado no cadastro de entidade, para o recebimento do documento " +
             numeroNota + "!",
         clLogVermelho);
    FcontrolaExibicaoMSGExpedicao = false;
  }
}

bool ArquivoExpedicao::NotificaArquivoExpedicao(const std::string& caminho, const std::string& email, int empresa,
                                                const std::string& /*numeroNota*/, const std::string& idNota,
                                                const std::string& pedido) {
  db::Query texto(&DataModule_Library->Database1);
  texto.SQL().SetText(
      "SELECT AT.ASSUNTO, AT.MENSAGEM FROM TALVO_VEN.PARAMETROS P "
      "  JOIN TALVO.AUTO_TEXTO AT ON AT.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO_EXPED_FAT_EMAIL "
      " WHERE P.CODIGO_EMPRESA = :EMPRESA");
  texto.ParamByName("EMPRESA").SetValue(db::Value(empresa));
  texto.Open();
  // Kept in a member because EnviaArquivoExpedicao reads it after the loop.
  vExisteAutoTexto = !texto.IsEmpty();
  if (!vExisteAutoTexto) {
    log_("Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto não foi configurado! Por "
         "favor, verifique os Parâmetros Comerciais, aba Faturamento / Arquivo Expedição!",
         clLogVermelho);
    return false;
  }
  const std::string assunto = SubstituiMarca(Texto(texto.FieldByName("ASSUNTO")), "<NUMERO_PEDIDO>", pedido);
  const std::string mensagem = SubstituiMarca(Texto(texto.FieldByName("MENSAGEM")), "<NUMERO_PEDIDO>", pedido);
  // True when no transaction is open yet. Only a transaction started here is rolled back here; one
  // the caller opened is left to the caller on failure.
  const bool propria = !Sessao().InTransaction();
  try {
    const db::Value remetente = Sessao().QueryValue(
        "SELECT REMETENTE_DEFAULT FROM TALVO.PROCESSO_NOTIFICACAO WHERE ID_PROCESSO_NOTIFICACAO = :P",
        {{"P", kProcessoExpedicao}});
    // Read before the transaction starts, so an unreadable file fails without opening one.
    std::ifstream arquivo(caminho, std::ios::binary);
    if (!arquivo) throw std::runtime_error("Não foi possível ler o arquivo " + caminho);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    db::Blob bytes((std::istreambuf_iterator<char>(arquivo)), std::istreambuf_iterator<char>());
    // Accepts both kinds of slash. With none, find_last_of gives npos, adding 1 wraps to 0 and the
    // whole text is the name.
    const std::string nome = caminho.substr(caminho.find_last_of("/\\") + 1);
    // The e-mail and its file go together or not at all.
    if (propria) Sessao().StartTransaction();
    // The returned id links the attachment to its e-mail, so this insert has to come first.
    const double id = InsereNotificacaoEmail(
        {kProcessoExpedicao, remetente.IsNull() ? std::string() : remetente.AsString(), email, assunto, mensagem,
         idNota, empresa});
    Sessao().ExecuteWith(
        "INSERT INTO TALVO.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO) "
        "VALUES (TALVO.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID, :ANEXO, :NOME)",
        {{"ID", id}, {"ANEXO", db::Value(std::move(bytes))}, {"NOME", nome}});
    if (propria) Sessao().Commit();
    else Sessao().CommitWork();
    return true;
  } catch (const std::exception& e) {
    // The failure may have come before StartTransaction, so an open transaction is checked for as
    // well.
    if (propria && Sessao().InTransaction()) Sessao().Rollback();
    log_(std::string("ocorreu um erro e não foi possível gerar na Notificação o Layout da Expedição Verifique: ") +
             e.what(),
         clLogVermelho);
    return false;
  }
}

void TF_eDoc_Frame::GeraArquivosExpedicaoRomaneio() {
  try {
    // The helper knows nothing of the frame: log lines reach it through this lambda, and files go
    // to the temporary folder. It lives only for this call, so the captured pointer does not
    // outlast the frame.
    ArquivoExpedicao execucao([this](const std::string& t, int cor) { exibirLog(t, cor); }, GetNomeDiretorioTemp());
    execucao.EnviaArquivoExpedicao(*selecionarNFe());
  } catch (const std::exception& e) {
    // The documents were sent; the failure goes to the log.
    exibirLog("", clLogVermelho);
    exibirLog(e.what(), clLogVermelho);
  }
}
