/*
 * Registers collection slips for receivable titles with a web service, then fetches their PDFs to
 * store, print or open them. Dataset rows become JSON through maps of column to API key.
 * IncluirBoletosPlugBoleto posts them and writes the returned id into the title;
 * ConsultarBoletosPlugBoleto and ImprimirBoletosPlugBoleto work from that stored id, so
 * registration comes first. Both request a print, receive a protocol and poll until the PDF is
 * there. The settings source and the wait routine are process-wide and can be replaced. Status
 * codes are judged here, not by the HTTP layer, so messages can carry the service's own answer.
 */
#include "finance/U_PlugBoleto.h"

#include <QString>
#include <chrono>
#include <cmath>
#include <thread>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "finance/U_eDocImpressaoBoleto.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO_Arquivos.h"
#include "foundation/U_TALVO_Texto.h"
#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/net/Http.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

using Json = nlohmann::ordered_json;

namespace {

// Borrows the session of the data module, which therefore has to exist before the first database
// call made here.
db::Connection& Sessao() { return DataModule_Library->Database1.Session(); }

// The service reads Brazilian amounts and dates whatever the workstation's locale.
const db::FormatSettings& Brasil() {
  // Built once and passed explicitly to the formatting calls below, so the process locale plays no
  // part in what is sent.
  static const db::FormatSettings fs{};
  return fs;
}

FonteConfiguracaoPlugBoleto& Fonte() {
  // A function-local static is initialised on first use, and returning it by reference lets
  // DefineConfiguracaoPlugBoleto replace it in place.
  static FonteConfiguracaoPlugBoleto f = LeConfiguracaoPlugBoleto;
  return f;
}

EsperaPlugBoleto& Espera() {
  // The deadline uses the steady clock, so a change of the system time neither stretches nor cuts
  // the wait. Event handlers can run before this returns, because messages are processed
  // meanwhile. A wait of 0 ms returns at once.
  static EsperaPlugBoleto e = [](int ms) {
    // The screen keeps repainting while the service prepares the PDF.
    const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < fim) {
      ui::Application::ProcessMessages();
      // The short sleep keeps the loop from occupying a processor core; the wait can overrun by
      // about this much.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  };
  return e;
}

std::string Trim(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }
std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }

// A column the statement lacks and a column that is null both come back as a null value, so
// callers need one test.
db::Value ValorCampo(db::DataSet& ds, const char* nome) {
  db::Field* f = ds.FindField(nome);
  return f ? f->Value() : db::Value();
}
std::string Campo(db::DataSet& ds, const char* nome) {
  db::Field* f = ds.FindField(nome);
  if (!f || f->IsNull()) return {};
  if (f->DataType() == db::FieldType::Float || f->DataType() == db::FieldType::Integer) {
    const double v = f->AsFloat();
    // Keys and slip numbers kept in float columns must not gain decimals or an exponent: 12345.0
    // gives "12345", while 12.5 falls through to the field's own text. Below 1e15 a double holds
    // whole numbers exactly, so the cast loses nothing.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  }
  return f->AsString();
}

std::string DataBr(db::TDateTime t, bool comHora) {
  // In these masks nn stands for minutes, since mm is already the month.
  return db::FormatDateTime(comHora ? "dd/mm/yyyy hh:nn:ss" : "dd/mm/yyyy", t, Brasil());
}

// The column's text as the slip object carries it.
std::string TextoColuna(const db::Field& f) {
  if (f.IsNull()) return {};
  switch (f.DataType()) {
    case db::FieldType::Date:
    case db::FieldType::DateTime: {
      const db::TDateTime t = f.AsDateTime();
      // The fraction of a TDateTime is the time of day. A value of 45000.5 is noon and is written
      // with its hours; 45000.0 has no fraction and gives the date alone, even in a DateTime
      // column.
      return DataBr(t, t != std::floor(t));
    }
    case db::FieldType::Float: return db::FloatToStr(f.AsFloat(), Brasil());
    case db::FieldType::Integer: return std::to_string(f.AsInteger());
    default: return f.AsString();
  }
}

bool Numerica(const db::Field& f) {
  return f.DataType() == db::FieldType::Float || f.DataType() == db::FieldType::Integer;
}

// Writes one key of the slip object from the current row. The map entry's JSON type decides the
// form, and the column's own type matters just within some of the cases.
void PoeValor(Json& obj, const TDeDadosParaJSON& e, db::DataSet& ds) {
  const std::string& chave = e.NomeColunaAPI();
  db::Field* f = e.NomeColunaDataSet().empty() ? nullptr : ds.FindField(e.NomeColunaDataSet());
  // An entry without a column, or whose column the statement doesn't return, still sends its key
  // with the neutral value of its type: empty text, false, null or 0. The map can thus list keys
  // that have no source.
  if (!f) {
    switch (e.TipoDoCampoJSON()) {
      case tpString: obj[chave] = ""; break;
      case tpBoolean: obj[chave] = false; break;
      case tpDate:
      case tpDateTime: obj[chave] = nullptr; break;
      default: obj[chave] = 0;
    }
    return;
  }
  switch (e.TipoDoCampoJSON()) {
    case tpString: {
      std::string t = TextoColuna(*f);
      // One accented capital is swapped here; the full removal of accents is applied to the
      // message lines alone, in MontaJsonBoletos.
      obj[chave] = SubstituiTexto(t, "Á", "A");
      break;
    }
    case tpNumeric:
      // A float goes out as text and an integer as a JSON number. For other column types no key is
      // written.
      if (f->DataType() == db::FieldType::Float) obj[chave] = TextoColuna(*f);
      else if (f->DataType() == db::FieldType::Integer) obj[chave] = f->AsInteger();
      break;
    // The column is read as a double and rounded, so 2.9999999 from a float column becomes 3 and
    // not 2. Null counts as 0.
    case tpInteger: obj[chave] = f->IsNull() ? 0 : static_cast<int64_t>(std::llround(f->AsFloat())); break;
    case tpBoolean: obj[chave] = !f->IsNull() && f->AsFloat() != 0; break;
    case tpDate:
    case tpDateTime:
      // Null is tested along with the display text, so a blank date is sent as JSON null and never
      // as day zero.
      if (Trim(f->DisplayText()).empty() || f->IsNull()) {
        obj[chave] = nullptr;
      } else {
        const db::TDateTime t = f->AsDateTime();
        // Dashes are used here, unlike the slashes of TextoColuna. With a time the two parts are
        // joined by T and the seconds carry milliseconds.
        obj[chave] = e.TipoDoCampoJSON() == tpDate ? db::FormatDateTime("dd-mm-yyyy", t, Brasil())
                                                   : db::FormatDateTime("dd-mm-yyyy", t, Brasil()) + "T" +
                                                         db::FormatDateTime("hh:nn:ss.zzz", t, Brasil());
      }
      break;
    case tpMoney:
      // Money is text with two decimals and Brazilian separators: 1234.5 becomes "1.234,50". A
      // column that isn't numeric leaves the key out.
      if (Numerica(*f)) obj[chave] = db::FormatFloat("#,##0.00", f->AsFloat(), Brasil());
      break;
  }
}

std::string Pergunta(const std::string& sql, const db::Params& p) {
  try {
    return Texto(Sessao().QueryValue(sql, p));
  } catch (const std::exception&) {
    // A query that fails counts as having no value, so the placeholder is replaced by empty text
    // and the slip is still built.
    return {};
  }
}

// The observation with the title's values in place of its placeholders.
std::string AplicaVariaveis(std::string t, db::DataSet& ds) {
  // The key is taken from the row titulos stands on, so the caller must not have moved the cursor.
  // The queries below share this one parameter.
  const db::Params titulo{{"t", ValorCampo(ds, "SEQUENCIAL_TITULO_RECEBER")}};
  // The value comes as a function so that its query runs just when the tag occurs in the text; an
  // observation without tags costs no database call.
  auto troca = [&t](const std::string& tag, const std::function<std::string()>& valor) {
    if (t.find(tag) != std::string::npos) t = SubstituiTexto(t, tag, valor());
  };
  // MAX reduces a title related to several invoices to one number, and gives null, hence empty
  // text, when there is none.
  troca("<numero nota>", [&] {
    return Pergunta("SELECT MAX(NS.NOTA_SAIDA) FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                    "JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
                    "WHERE R.SEQUENCIAL_TITULO_RECEBER = :t",
                    titulo);
  });
  // A title can be tied to an order directly or through its invoice. NVL prefers the direct order,
  // and the LEFT JOIN keeps relations that have no invoice, which an inner join would drop.
  troca("<numero pedido>", [&] {
    return Pergunta("SELECT /*PRG# 9070*/ MAX(P.NUMERO_PEDIDO) FROM TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                    "LEFT JOIN TALVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
                    "JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NVL(R.SEQUENCIAL_PEDIDO, NS.SEQUENCIAL_PEDIDO) "
                    "WHERE R.SEQUENCIAL_TITULO_RECEBER = :t",
                    titulo);
  });
  troca("<codigo cliente>", [&] {
    return Pergunta("SELECT CODIGO_CLIENTE FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :t", titulo);
  });
  troca("<codigo agente>", [&] {
    return Pergunta("SELECT CODIGO_REPRESENTANTE FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :t",
                    titulo);
  });
  // An absent column and a null both read as 0, which the sentences below take as "nothing to
  // say".
  auto numero = [&ds](const char* c) {
    db::Field* f = ds.FindField(c);
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
  };
  // The whole sentence stands or falls with the amount: without a rebate above zero the tag
  // disappears and leaves no words behind.
  troca("<valor abatimento>", [&] {
    const double v = numero("DESCONTO_ABATIMENTO");
    return v > 0 ? " Conceder Abatimento de R$" + db::FormatFloat(",0.00", v, Brasil()) + " sobre o Valor do Título"
                 : std::string();
  });
  // Unlike the rebate and protest tags, this one is replaced by a bare amount even at zero, and
  // its mask has no thousands separator.
  troca("<valor_multa>", [&] { return db::FormatFloat("####0.00", numero("VALOR_MULTA"), Brasil()); });
  troca("<dias protesto>", [&] {
    const double d = numero("DIAS_PROTESTO");
    return d > 0 ? "Sujeito a Protesto após " + db::FloatToStr(d, Brasil()) + " dias do Vencimento" : std::string();
  });
  return t;
}

Json Le(const std::string& texto) {
  // Parsing with exceptions off marks bad input as discarded, so the error raised can quote the
  // first 200 bytes of the answer, such as a proxy's HTML page, in place of a parser message.
  Json j = Json::parse(texto, nullptr, false);
  if (j.is_discarded())
    throw std::runtime_error("O serviço de registro de boletos respondeu um texto que não é JSON: " +
                             texto.substr(0, 200));
  return j;
}

// Gives null for a missing member and also when j isn't an object, so unexpected shapes don't
// throw. The pointer refers into j and is valid just as long as j is.
const Json* Membro(const Json& j, const char* nome) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(nome);
  return it == j.end() ? nullptr : &*it;
}

// Text comes without its quotes, other values as JSON: 42 gives "42" and an object gives its
// serialised form. Absent and null both give empty text.
std::string Str(const Json* j) {
  if (!j || j->is_null()) return {};
  return j->is_string() ? j->get<std::string>() : j->dump();
}

// A refusal shown or logged; "nothing silent" for every outcome the service gives.
void Avisa(const std::string& texto) { ui::MessageDlg(texto, ui::mtWarning, ui::mbOK); }

// Trailing slashes of the setting are dropped because caminho starts with one; the address works
// with or without them.
std::string Api(const TConfiguracaoPlugBoleto& c, const std::string& caminho) {
  std::string base = c.UrlApiPlugBoleto;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + caminho;
}
std::string Download(const TConfiguracaoPlugBoleto& c, const std::string& protocolo) {
  std::string base = c.UrlDownloadPlugBoleto;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/api/v1/boletos/impressao/lote/" + net::EncodeQueryValue(protocolo);
}

// The request comes by value: callers keep one prepared request with headers, certificates and
// timeouts, and each call alters its own copy. With levanta false the caller has to check the
// status itself.
net::HttpResponse Get(net::HttpRequest r, const std::string& url, bool levanta = true) {
  r.method = "GET";
  r.url = url;
  r.body.clear();
  r.raiseOnHttpError = false;
  net::HttpResponse resp = net::Send(r);
  if (levanta && resp.status >= 400)
    throw net::HttpError("O serviço de registro de boletos respondeu " + resp.statusLine + ": " + resp.body,
                         resp.status, resp.body);
  return resp;
}

// Returns whatever status came back, unlike Get by default, because callers word the refusals per
// status code.
net::HttpResponse Post(net::HttpRequest r, const std::string& url, const std::string& corpo) {
  r.method = "POST";
  r.url = url;
  r.body = corpo;
  r.raiseOnHttpError = false;
  return net::Send(r);
}

// Looks for the PDF of a print request until it is there or the wait setting passes.
db::Blob BaixaPdf(const net::HttpRequest& base, const TConfiguracaoPlugBoleto& c, const std::string& protocolo) {
  // The first look is immediate and each later one follows a wait. A setting of three intervals
  // gives 3 + 1 = 4 looks, and a setting of 0 still gives two looks with one wait between them.
  const long tentativas = std::max<long>(1, c.TempoEsperaMs / kIntervaloDownloadPlugBoletoMs) + 1;
  for (long i = 0; i < tentativas; ++i) {
    if (i > 0) Espera()(kIntervaloDownloadPlugBoletoMs);
    // Errors aren't raised here: a PDF still in preparation is answered with some other status or
    // body, and that just means looking again.
    const net::HttpResponse r = Get(base, Download(c, protocolo), false);
    // A 200 alone isn't enough, since the service may answer with a message; a PDF file starts
    // with these four characters.
    if (r.status == 200 && r.body.rfind("%PDF", 0) == 0) return db::Blob(r.body.begin(), r.body.end());
  }
  throw std::runtime_error("O PDF dos boletos (protocolo " + protocolo + ") não ficou pronto no serviço em " +
                           std::to_string(c.TempoEsperaMs / 1000) + " segundos. Tente novamente.");
}

std::string Protocolo(const net::HttpResponse& r) {
  if (r.status >= 400 || r.status != 200)
    throw net::HttpError("O serviço de registro de boletos respondeu " + r.statusLine + ": " + r.body, r.status, r.body);
  const Json j = Le(r.body);
  // When _dados is missing a null Json stands in, from which Membro yields nothing and p stays
  // empty. The chosen Json is a temporary that lives until the end of this statement, so the
  // pointer into it must not be kept in a variable.
  const std::string p = Str(Membro(Membro(j, "_dados") ? *Membro(j, "_dados") : Json(), "protocolo"));
  if (p.empty()) throw std::runtime_error("O serviço de registro de boletos não devolveu o protocolo da impressão: " + r.body);
  return p;
}

// Keeps the order of the answer and skips entries without an id; anything that isn't an array
// gives an empty list.
std::vector<std::string> IdsDe(const Json& dados) {
  std::vector<std::string> ids;
  if (dados.is_array())
    for (const Json& e : dados) {
      const std::string id = Str(Membro(e, "idintegracao"));
      if (!id.empty()) ids.push_back(id);
    }
  return ids;
}

}  // namespace

// --- settings -----------------------------------------------------------------

std::vector<std::string> TConfiguracaoPlugBoleto::Faltando() const {
  std::vector<std::string> f;
  // Pairs each setting's name with a pointer to its value, so the names can be shown to the user.
  // The certificate file and the wait aren't listed, so an installation can leave them out.
  const std::pair<const char*, const std::string*> todos[] = {
      {"UrlApiPlugBoleto", &UrlApiPlugBoleto},
      {"UrlDownloadPlugBoleto", &UrlDownloadPlugBoleto},
      {"CnpjIntegradorPlugBoleto", &CnpjIntegradorPlugBoleto},
      {"TokenIntegradorPlugBoleto", &TokenIntegradorPlugBoleto},
      {"CnpjCedentePlugBoleto", &CnpjCedentePlugBoleto}};
  for (const auto& [nome, valor] : todos)
    if (Trim(*valor).empty()) f.push_back(nome);
  return f;
}

TConfiguracaoPlugBoleto LeConfiguracaoPlugBoleto() {
  TConfiguracaoPlugBoleto c;
  c.UrlApiPlugBoleto = sys::DeploymentSetting("UrlApiPlugBoleto");
  c.UrlDownloadPlugBoleto = sys::DeploymentSetting("UrlDownloadPlugBoleto");
  c.CnpjIntegradorPlugBoleto = sys::DeploymentSetting("CnpjIntegradorPlugBoleto");
  c.TokenIntegradorPlugBoleto = sys::DeploymentSetting("TokenIntegradorPlugBoleto");
  c.CnpjCedentePlugBoleto = sys::DeploymentSetting("CnpjCedentePlugBoleto");
  c.CaPlugBoleto = sys::DeploymentSetting("CaPlugBoleto");
  const std::string espera = sys::DeploymentSetting("TempoEsperaPlugBoleto");
  if (!espera.empty()) {
    try {
      // A negative number is raised to 0. Text without leading digits, or a number too large for a
      // long, throws and is caught below; "5000ms" is read as 5000.
      c.TempoEsperaMs = std::max(0L, std::stol(espera));
    } catch (const std::exception&) {
      // A setting that is not a number keeps the default wait.
    }
  }
  return c;
}

FonteConfiguracaoPlugBoleto DefineConfiguracaoPlugBoleto(FonteConfiguracaoPlugBoleto f) {
  // Hands back the former source so that the caller can restore it later. An empty function puts
  // the reader of the deployment settings back.
  FonteConfiguracaoPlugBoleto antes = Fonte();
  Fonte() = f ? std::move(f) : FonteConfiguracaoPlugBoleto(LeConfiguracaoPlugBoleto);
  return antes;
}

EsperaPlugBoleto DefineEsperaPlugBoleto(EsperaPlugBoleto f) {
  EsperaPlugBoleto antes = Espera();
  // An empty function changes nothing here, unlike in DefineConfiguracaoPlugBoleto; to restore a
  // wait, pass back the one returned earlier.
  if (f) Espera() = std::move(f);
  return antes;
}

// --- maps ---------------------------------------------------------------------

const TMapaCamposJSON& MapaCamposBoleto() {
  // Built on the first call and shared afterwards, hence the const reference. The order of the
  // entries is the order of the keys sent, because ordered_json keeps insertion order.
  static const TMapaCamposJSON mapa = [] {
    TMapaCamposJSON m;
    // An empty column name means the key goes out as empty text. Entries whose column bears the
    // key's own name are filled as soon as a statement returns a column so named, and are empty
    // until then.
    const std::pair<const char*, const char*> comColuna[] = {
        {"LOCAL_PAGAMENTO", "TituloLocalPagamento"},
        {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero"},
        {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV"},
        {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero"},
        {"CODIGO_BANCO", "CedenteContaCodigoBanco"},
        {"CNPJ_CLIENTE", "SacadoCPFCNPJ"},
        {"EMAIL_FINANCEIRO", "SacadoEmail"},
        {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero"},
        {"BAIRRO", "SacadoEnderecoBairro"},
        {"CEP", "SacadoEnderecoCep"},
        {"CIDADE", "SacadoEnderecoCidade"},
        {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento"},
        {"ENDERECO", "SacadoEnderecoLogradouro"},
        {"SacadoEnderecoPais", "SacadoEnderecoPais"},
        {"UF", "SacadoEnderecoUf"},
        {"NOME_CLIENTE", "SacadoNome"},
        {"SacadoTelefone", "SacadoTelefone"},
        {"SacadoCelular", "SacadoCelular"},
        {"DATA_EMISSAO", "TituloDataEmissao"},
        {"DATA_VENCIMENTO", "TituloDataVencimento"},
        {"NUMERO_TITULO_BANCO", "TituloNossoNumero"},
        {"NUMERO_TITULO", "TituloNumeroDocumento"},
        {"VALOR", "TituloValor"},
        {"ACEITE_COBRANCA", "TituloAceite"},
        {"TituloDocEspecie", "TituloDocEspecie"},
        {"", "TituloCodDesconto"},
        {"DATA_DESCONTO", "TituloDataDesconto"},
        {"DESCONTO", "TituloValorDescontoTaxa"},
        {"", "TituloCodDesconto2"},
        {"", "TituloDataDesconto2"},
        {"", "TituloValorDescontoTaxa2"},
        {"", "TituloCodigoJuros"},
        {"", "TituloDataJuros"},
        {"", "TituloValorJuros"},
        {"TituloCodigoMulta", "TituloCodigoMulta"},
        {"TituloDataMulta", "TituloDataMulta"},
        {"MULTA", "TituloValorMultaTaxa"},
        {"TituloCodProtesto", "TituloCodProtesto"},
        {"DIAS_PROTESTO", "TituloPrazoProtesto"},
        {"", "TituloCodBaixaDevolucao"},
        {"", "TituloPrazoBaixa"},
        {"", "TituloSacadorAvalista"},
        {"", "TituloSacadorAvalistaEndereco"},
        {"", "TituloSacadorAvalistaCidade"},
        {"", "TituloSacadorAvalistaCEP"},
        {"", "TituloSacadorAvalistaUF"},
        {"", "TituloInscricaoSacadorAvalista"},
        {"", "TituloEmissaoBoleto"},
        {"", "TituloCategoria"},
        {"", "TituloPostagemBoleto"},
        {"", "TituloCodEmissaoBloqueto"},
        {"", "TituloOutrosAcrescimos"},
        {"", "TituloInformacoesAdicionais"},
        {"", "TituloInstrucoes"},
        {"", "TituloParcela"},
        {"", "TituloVariacaoCarteira"},
        {"", "TituloCodigoReferencia"},
        {"", "TituloTipoCobranca"}};
    // The value is money and all the rest is text, dates included, so these go through TextoColuna
    // with slashes. The key is wrapped in std::string because comparing two char pointers would
    // compare addresses.
    for (const auto& [coluna, chave] : comColuna)
      m.Add(coluna, std::string(chave) == "TituloValor" ? tpMoney : tpString, chave);
    return m;
  }();
  return mapa;
}

const TMapaCamposJSON& MapaCamposImpressao() {
  static const TMapaCamposJSON mapa = [] {
    TMapaCamposJSON m;
    m.Add("TIPO_IMPRESSAO_PLUGBOLETO", tpInteger, "TipoImpressao");
    return m;
  }();
  return mapa;
}

// --- text utilities ---------------------------------------------------------------

std::string TFMXUtils::ReplaceHexToString(const std::string& texto) {
  // Reads one escape of six characters at position i and reports whether there is one. The length
  // test comes first, so a text cut off inside an escape is never read past its end, and out is
  // set just on success.
  auto hex4 = [&texto](size_t i, char16_t& out) {
    if (i + 6 > texto.size() || texto[i] != '\\' || texto[i + 1] != 'u') return false;
    unsigned v = 0;
    for (size_t k = i + 2; k < i + 6; ++k) {
      const char c = texto[k];
      v <<= 4;
      if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
      else return false;
    }
    out = static_cast<char16_t>(v);
    return true;
  };
  std::string r;
  r.reserve(texto.size());
  for (size_t i = 0; i < texto.size();) {
    char16_t a = 0, b = 0;
    if (!hex4(i, a)) {
      r += texto[i++];
      continue;
    }
    // Characters beyond the 16-bit range are written as two escapes and have to be converted
    // together, as neither half is a character by itself.
    if (QChar::isHighSurrogate(a) && hex4(i + 6, b) && QChar::isLowSurrogate(b)) {
      const char16_t par[2] = {a, b};
      r += QString(reinterpret_cast<const QChar*>(par), 2).toStdString();
      i += 12;
    } else if (QChar::isSurrogate(a)) {
      r += texto.substr(i, 6);  // half a pair stands for nothing
      i += 6;
    } else {
      r += QString(QChar(a)).toStdString();
      i += 6;
    }
  }
  return r;
}

std::string TFMXUtils::RemoveAcento(const std::string& texto) {
  // Compatibility decomposition splits a letter from its accent, and the accent is then skipped as
  // a non-spacing mark: "Ação nº 5" gives "Acao no 5".
  const QString d = QString::fromStdString(texto).normalized(QString::NormalizationForm_KD);
  QString r;
  for (QChar c : d) {
    if (c.category() == QChar::Mark_NonSpacing) continue;
    // What has no ASCII base becomes a question mark. The loop goes by 16-bit units, so a
    // character stored as a surrogate pair gives two of them.
    r += c.unicode() < 128 ? c : QChar('?');
  }
  return r.toStdString();
}

// --- requests -------------------------------------------------------------------------

net::HttpRequest CriaHttpPlugBoleto() {
  // The first call fetches the source and the second runs it, so settings are read anew for each
  // request built. Missing ones are reported together by name, before anything is sent.
  const TConfiguracaoPlugBoleto c = Fonte()();
  const std::vector<std::string> faltando = c.Faltando();
  if (!faltando.empty()) {
    std::string nomes;
    for (const std::string& n : faltando) nomes += (nomes.empty() ? "" : ", ") + n;
    throw std::runtime_error("O serviço de registro de boletos (PlugBoleto) não está configurado nesta instalação. "
                             "Informe nas configurações: " + nomes + ".");
  }
  net::HttpRequest r;
  r.caFile = c.CaPlugBoleto;
  r.connectTimeoutMs = 30000;
  r.readTimeoutMs = 60000;
  r.headers = {{"Content-Type", "application/json; charset=utf-8"},
               {"cnpj-sh", c.CnpjIntegradorPlugBoleto},
               {"token-sh", c.TokenIntegradorPlugBoleto},
               {"cnpj-cedente", c.CnpjCedentePlugBoleto}};
  return r;
}

// Gives an array with one object per row, in row order, which IncluirBoletosPlugBoleto relies on
// to match objects to rows. The cursor of titulos is left at the end.
std::string MontaJsonBoletos(db::DataSet& titulos, const TMapaCamposJSON& mapa, db::DataSet& observacao) {
  Json lista = Json::array();
  for (titulos.First(); !titulos.Eof(); titulos.Next()) {
    Json obj = Json::object();
    for (size_t i = 0; i < mapa.Count(); ++i) PoeValor(obj, mapa[i], titulos);
    // Reopened for each title so that its statement runs again while titulos stands on that row;
    // without this the first title's text would go to all slips.
    observacao.Close();
    observacao.Open();
    std::string texto;
    if (!observacao.IsEmpty()) texto = Campo(observacao, "OBSERVACAO_BOLETO");
    texto = AplicaVariaveis(texto, titulos);
    if (!Trim(texto).empty()) {
      // Counts just the lines that are written, so the numbering has no gaps: lines "A", "" and
      // "B" give TituloMensagem01 = A and TituloMensagem02 = B.
      int n = 0;
      for (const std::string& m : TF_eDocImpressaoBoleto::OitoLinhas(texto, {})) {
        // Accents are removed after the text has been split, and a line left empty is skipped
        // before the counter moves.
        const std::string s = TFMXUtils::RemoveAcento(m);
        if (s.empty()) continue;
        char chave[32];
        std::snprintf(chave, sizeof chave, "TituloMensagem%02d", ++n);
        obj[chave] = s;
      }
    }
    lista.push_back(std::move(obj));
  }
  return lista.dump();
}

std::string MontaJsonImpressao(db::DataSet& titulos, const TMapaCamposJSON& mapa, const std::vector<std::string>& ids) {
  Json obj = Json::object();
  // The map is read from the row titulos stands on, so one row's print type holds for all the ids
  // in the request.
  for (size_t i = 0; i < mapa.Count(); ++i) PoeValor(obj, mapa[i], titulos);
  obj["Boletos"] = ids;
  return obj.dump();
}

void GravaIdIntegracaoPlugBoleto(const std::string& idIntegracao, double titulo, const std::string& tipoRemessa) {
  // The key arrives as a double and is bound as a rounded whole number, so the comparison with the
  // column is exact.
  Sessao().ExecuteWith(
      "UPDATE TALVO_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = :ID, TIPO_REMESSA = :TIPO "
      "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO",
      {{"ID", idIntegracao}, {"TIPO", tipoRemessa}, {"TITULO", static_cast<int64_t>(std::llround(titulo))}});
}

void GravaBoletoPlugBoleto(const TDadosBoleto& d, const std::string& modulo, const std::string& justificativa) {
  // The ORIGEM column is derived from the calling module, not from d.origem: FINANCEIRO gives M,
  // GESTAO_VENDAS gives A and any other module leaves it null.
  const db::Value origem = modulo == "FINANCEIRO"      ? db::Value("M")
                           : modulo == "GESTAO_VENDAS" ? db::Value("A")
                                                       : db::Value();
  Sessao().ExecuteWith(
      "INSERT INTO TALVO_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, "
      "BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, JUSTIFICATIVA) VALUES "
      "(TALVO_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :TITULO, :NOME, :BOLETO, USER, SYSDATE, :ORIGEM, :VALOR, :JUST)",
      {{"TITULO", static_cast<int64_t>(std::llround(d.sequencialTitulo))},
       {"NOME", d.nomeArquivo},
       {"BOLETO", db::Value(d.arquivoBoleto)},
       {"ORIGEM", origem},
       {"VALOR", d.valorBoleto},
       {"JUST", justificativa}});
}

// --- registration -------------------------------------------------------------------------

void IncluirBoletosPlugBoleto(db::DataSet& titulos, db::DataSet& observacao, ui::RichLog* log) {
  // Leaves before the settings are read, so an empty list raises no configuration error.
  if (titulos.IsEmpty()) return;
  const net::HttpRequest http = CriaHttpPlugBoleto();
  const TConfiguracaoPlugBoleto c = Fonte()();
  // All objects are built before the first one is sent, so an error while building leaves no title
  // registered by this run.
  const Json lista = Le(MontaJsonBoletos(titulos, MapaCamposBoleto(), observacao));
  std::vector<std::string> sucessos, erros;
  ui::WaitCursor espera;
  // Building the list ran the cursor to the end. From here the row and the element advance
  // together, one Next per element, on the skipping path too; otherwise an id would be stored in
  // another title.
  titulos.First();
  for (const Json& elemento : lista) {
    const std::string nosso = Campo(titulos, "NUMERO_TITULO_BANCO");
    const db::Value seq = ValorCampo(titulos, "SEQUENCIAL_TITULO_RECEBER");
    // A title the service already knows is queried and printed, never registered twice.
    const std::string jaRegistrado = Trim(Texto(Sessao().QueryValue(
        "SELECT ID_INTEGRACAO_PLUGBOLETO FROM TALVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :t",
        {{"t", seq}})));
    // The id is read from the table and not from the dataset, so one stored after titulos was
    // opened, or earlier in this loop for a repeated title, is noticed as well.
    if (!jaRegistrado.empty()) {
      titulos.Next();
      continue;
    }
    // Each title is sent alone as an array of one, so a refusal concerns that title and the
    // remaining ones still go out.
    const net::HttpResponse r = Post(http, Api(c, "/api/v1/boletos/lote"), "[" + elemento.dump() + "]");
    if (r.status == 200) {
      const Json j = Le(r.body);
      const Json* dados = Membro(j, "_dados");
      const Json* ok = dados ? Membro(*dados, "_sucesso") : nullptr;
      // A 200 doesn't mean success: the service sorts titles into _sucesso and _falha, and with
      // one title per request the first entry is the one that counts.
      if (ok && ok->is_array() && !ok->empty()) {
        const std::string id = Str(Membro((*ok)[0], "idintegracao"));
        sucessos.push_back("Boleto com título nosso número " + nosso + " foi incluído.");
        // The remittance type is copied from the title's account into the title, together with the
        // id.
        const std::string tipo = Texto(Sessao().QueryValue(
            "SELECT TIPO_REMESSA FROM TALVO_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :c",
            {{"c", ValorCampo(titulos, "SEQ_CONTA_CORRENTE_DEFAULT")}}));
        GravaIdIntegracaoPlugBoleto(id, seq.AsFloat(), tipo);
      } else {
        const Json* falha = dados ? Membro(*dados, "_falha") : nullptr;
        std::string texto;
        if (falha && falha->is_array() && !falha->empty()) {
          const Json* erro = Membro((*falha)[0], "_erro");
          texto = Str(erro ? Membro(*erro, "erros") : nullptr);
        }
        // When the answer lacks the expected error structure the whole body is shown, so the user
        // still sees a reason.
        if (texto.empty()) texto = r.body;
        texto = TFMXUtils::ReplaceHexToString(texto);
        texto = SubstituiTexto(SubstituiTexto(texto, "{", ""), "}", "");
        erros.push_back("Ocorreu um erro:" + texto);
        if (!log) Avisa("Boleto " + nosso + " não Gerado. Ocorreu um erro:" + texto);
      }
    } else if (r.status == 400) {
      if (log) {
        erros.push_back("Boleto com o título nosso número " + nosso + " não foi incluído. ");
        erros.push_back("Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio Número. "
                        "Campos Obrigatórios. ");
      } else {
        ui::ShowMessage(r.body);
      }
      Avisa(" Boleto " + nosso + " não Gerado, Verifique os campos Cedente Conta Número, " +
            "Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios.");
    } else if (r.status == 403) {
      if (log) {
        erros.push_back("Boleto com título nosso número " + nosso + " não foi incluído. ");
        erros.push_back("Número do Banco, Conta e/ou Dígito Verificador Inválidos. ");
      } else {
        Avisa(" Boleto " + nosso + " não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. ");
      }
    } else {
      // Any other answer is reported with what the service said.
      const std::string texto = "Boleto com título nosso número " + nosso + " não foi incluído. O serviço respondeu " +
                                r.statusLine + ": " + r.body;
      if (log) erros.push_back(texto);
      else Avisa(texto);
    }
    titulos.Next();
  }
  // With a log, the lines gathered are shown once after the last title, errors in red before
  // successes in green. Without one, problems have already been shown title by title and successes
  // stay unannounced.
  if (log) {
    std::string e, s;
    for (const std::string& l : erros) e += (e.empty() ? "" : "\n") + l;
    for (const std::string& l : sucessos) s += (s.empty() ? "" : "\n") + l;
    if (!e.empty()) log->AddLine(e, Qt::red, true);
    if (!s.empty()) log->AddLine(s, Qt::darkGreen, true);
    // Focus is given just when the control can take it, that is when it is enabled and visible.
    if (log->isEnabled() && log->isVisible()) log->setFocus();
  }
}

// --- query and storage -------------------------------------------------------------------

void ConsultarBoletosPlugBoleto(db::DataSet& titulos, const std::string& modulo, const std::string& origem,
                                const std::string& justificativa) {
  if (titulos.IsEmpty()) return;
  const net::HttpRequest http = CriaHttpPlugBoleto();
  const TConfiguracaoPlugBoleto c = Fonte()();
  ui::WaitCursor espera;
  for (titulos.First(); !titulos.Eof(); titulos.Next()) {
    const std::string id = Trim(Campo(titulos, "ID_INTEGRACAO_PLUGBOLETO"));
    // A title without an id was never registered, so there is nothing to ask the service about.
    if (id.empty()) continue;
    // Get is left to raise here, so an HTTP error ends the run and the following titles aren't
    // handled; an empty answer, below, skips one title.
    const Json consulta = Le(Get(http, Api(c, "/api/v1/boletos?IdIntegracao=" + net::EncodeQueryValue(id))).body);
    const Json* dados = Membro(consulta, "_dados");
    if (!dados || (dados->is_array() && dados->empty())) {
      Avisa("O serviço de registro de boletos não encontrou o boleto " + id + " do título " +
            Campo(titulos, "SEQUENCIAL_TITULO_RECEBER") + ".");
      continue;
    }
    const net::HttpResponse pedido =
        Post(http, Api(c, "/api/v1/boletos/impressao/lote"), MontaJsonImpressao(titulos, MapaCamposImpressao(), {id}));
    // Tested before Protocolo sees the answer, because Protocolo would raise a general HTTP error
    // or complain of a missing protocol, and the reason would not be fetched.
    if (pedido.body.find("FALHA") != std::string::npos) {
      const Json falha = Le(Get(http, Api(c, "/api/v1/boletos?idIntegracao=" + net::EncodeQueryValue(id))).body);
      const Json* d = Membro(falha, "_dados");
      const std::string motivo = d && d->is_array() && !d->empty() ? Str(Membro((*d)[0], "motivo")) : std::string();
      Avisa("Atenção! Boleto em situação de Falha, por favor, verifique os dados do título.");
      ui::MessageDlg(motivo, ui::mtError, ui::mbOK);
      // Ends the whole run, not just this title. PDFs stored for earlier rows are not undone here.
      ui::Abort();
    }
    TDadosBoleto b;
    // The PDF is fetched before the origin is examined, so the wait for the service applies even
    // to titles whose slip won't be stored.
    b.arquivoBoleto = BaixaPdf(http, c, Protocolo(pedido));
    const db::Value seq = ValorCampo(titulos, "SEQUENCIAL_TITULO_RECEBER");
    b.sequencialTitulo = seq.IsNull() ? 0 : seq.AsFloat();
    db::Field* valor = titulos.FindField("VALOR");
    b.valorBoleto = valor && !valor->IsNull() ? valor->AsFloat() : 0;
    // The integration id keeps names of slips made on the same day apart.
    b.nomeArquivo = "pb_" + db::FormatDateTime("dd-mm-yyyy", std::floor(db::NowLocal()), Brasil()) + "_" + id + ".pdf";
    b.origem = origem;
    b.justificativa = justificativa;
    // E-DOC stores a slip just when the title has none yet, so repeating it adds no second row;
    // TITULOS_RECEBER adds a row each time. Any other origin stores nothing.
    bool grava = false;
    if (origem == "E-DOC")
      grava = Sessao()
                  .QueryValue("SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :t",
                              {{"t", static_cast<int64_t>(std::llround(b.sequencialTitulo))}})
                  .AsInteger() == 0;
    else if (origem == "TITULOS_RECEBER")
      grava = true;
    if (!grava) continue;
    // A slip that can't be stored is reported and the loop goes on with the next title.
    try {
      GravaBoletoPlugBoleto(b, modulo, justificativa);
    } catch (const std::exception& e) {
      ui::ShowMessage(e.what());
    }
  }
}

// --- print batch --------------------------------------------------------------------------

void ImprimirBoletosPlugBoleto(db::DataSet& titulos, const std::string& acao, const std::string& pasta,
                               ui::RichLog* log) {
  // A folder passed in pasta has to end with a separator, as the file name is appended to it
  // directly. The name is fixed, so each run replaces the previous PDF in that folder.
  const net::HttpRequest http = CriaHttpPlugBoleto();
  const TConfiguracaoPlugBoleto c = Fonte()();
  // The program's folder is shared and often read-only: the PDF goes to the user's temporary folder.
  const std::string caminho = (pasta.empty() ? DiretorioTemporario() : pasta) + "VELMORRAPlugBoleto.pdf";
  ui::WaitCursor espera;
  // Reopened so that ids written since the dataset was opened, for instance by a registration just
  // before, are among those collected.
  titulos.Close();
  titulos.Open();
  std::vector<std::string> ids;
  for (titulos.First(); !titulos.Eof(); titulos.Next()) {
    const std::string id = Trim(Campo(titulos, "ID_INTEGRACAO_PLUGBOLETO"));
    if (!id.empty()) ids.push_back(id);
  }
  // The print request takes its type from the current row, and the loop above left the cursor at
  // the end.
  titulos.First();
  std::string juntos;
  // Each id is encoded by itself and the commas are added afterwards, so they remain separators:
  // ids a and b give "a,b".
  for (const std::string& id : ids) juntos += (juntos.empty() ? "" : ",") + net::EncodeQueryValue(id);
  // Turns any status from 400 up into a warning and an abort. The four common refusals show the
  // general sentence; others, such as 500, add the status line and the body.
  auto recusa = [](const net::HttpResponse& r) {
    if (r.status < 400) return;
    std::string texto = "Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. ";
    if (r.status != 400 && r.status != 401 && r.status != 403 && r.status != 404)
      texto += "O serviço respondeu " + r.statusLine + ": " + r.body;
    Avisa(texto);
    ui::Abort();
  };
  // Raising is switched off so that recusa words the refusal, in the same way for the query and
  // for the print request.
  const net::HttpResponse consulta = Get(http, Api(c, "/api/v1/boletos?IdIntegracao=" + juntos), false);
  recusa(consulta);
  const Json j = Le(consulta.body);
  const Json* dados = Membro(j, "_dados");
  if (log && (!dados || (dados->is_array() && dados->empty())))
    log->AddLine("Não foi possível solicitar os Boletos", Qt::red, true);
  // The print request names the ids the service returned, not those asked for, so ids it doesn't
  // know are left out.
  const std::vector<std::string> lista = dados ? IdsDe(*dados) : std::vector<std::string>();
  const net::HttpResponse pedido =
      Post(http, Api(c, "/api/v1/boletos/impressao/lote"), MontaJsonImpressao(titulos, MapaCamposImpressao(), lista));
  recusa(pedido);
  const db::Blob pdf = BaixaPdf(http, c, Protocolo(pedido));
  std::error_code ec;
  // With an error code, remove doesn't throw; a file that doesn't exist is no error, and one that
  // can't be removed shows up when it is opened for writing below.
  std::filesystem::remove(caminho, ec);
  {
    // The enclosing block closes the stream, so the file is complete on disk before it is printed
    // or opened.
    std::ofstream out(caminho, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(pdf.data()), static_cast<std::streamsize>(pdf.size()));
    // This also catches a file that could not be opened, since writing to such a stream sets its
    // failure state.
    if (!out) throw std::runtime_error("Não foi possível gravar o arquivo " + caminho + ".");
  }
  // Any other action leaves the PDF in the folder without showing it.
  if (acao == "Print")
    ImprimeArquivo(caminho);
  else if (acao == "Open")
    AbreArquivo(caminho);
}
