/*
 * Builds the XML that reports an order's shipped boxes and the slaughter and deboning records
 * behind them, keeps it in the database and hands it to a web service client held in a shared
 * library. EnviaSafeTrace drives the run: it reads the company's parameters, lists the load list's
 * participating orders and, for each one, builds the data, optionally stores its XML and sends it.
 * The text sent is read back from the stored row, not taken from the structures in memory, so
 * storing has to come before sending. Queries and updates share the session in sessao_; only the
 * failure notice is written through the object's own connection.
 */
#include "services/WSIntegracaoSafeTrace.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <stdexcept>

#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/OwnConnection.h"
#include "platform/sys/Settings.h"
#include "platform/ui/Messages.h"
#include "services/Webhooks_API_Conn.h"

namespace {

// NULL and empty text become the same thing here, and the XML writer later turns both into an
// empty element.
std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }

std::string Apara(const std::string& s) {
  // A text of blanks only has no first character to keep and returns empty at once, because substr
  // would throw on npos. For "  12 " the first kept index is 2 and the last is 3, so two
  // characters are copied.
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Works byte by byte, so the result has the same length as the input. NotificaFalhaSafeTrace
// depends on that when it uses positions found in the upper-case copy to edit the original text.
std::string Maiusculas(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

// A number's text as a whole number of the XML (products' codes, CNPJs); an
// empty text is 0 (an empty element), anything else that is not whole fails.
int64_t Inteiro64(const std::string& campo, const std::string& texto) {
  const std::string t = Apara(texto);
  if (t.empty()) return 0;
  int64_t v = 0;
  const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // from_chars stops at the first character it cannot use, so the end pointer must be checked as
  // well as the error code: "12A" and "12.5" parse as 12 but leave text behind and are refused. A
  // number too large for 64 bits is refused through the error code.
  if (ec != std::errc() || p != t.data() + t.size())
    throw std::runtime_error("'" + t + "' não é um número inteiro válido (" + campo + ")");
  return v;
}

// Strips the punctuation of a formatted document number, so "12.345/0001" becomes "123450001". A
// text without digits gives an empty string, which Inteiro64 reads as 0.
std::string Digitos(const std::string& s) {
  std::string d;
  for (char c : s)
    if (std::isdigit(static_cast<unsigned char>(c))) d += c;
  return d;
}

// Weights as the service reads them: "." decimal, "," groups, three decimals.
std::string Peso(const db::Value& v) {
  db::FormatSettings fs;
  fs.DecimalSeparator = '.';
  fs.ThousandSeparator = ',';
  // The separators are set explicitly so that the text does not depend on the installation's
  // regional settings. 1234.5 gives "1,234.500", and a NULL weight gives "0.000" rather than an
  // empty element.
  return db::FormatFloat("#,##0.000", v.IsNull() ? 0.0 : v.AsFloat(), fs);
}

// The first n characters of a UTF-8 text (never half a letter).
std::string Primeiros(const std::string& s, size_t n) {
  // k counts letters while i counts bytes. After each lead byte the inner loop skips the
  // continuation bytes (binary 10xxxxxx), so the first three letters of "Maçã" are four bytes, "ç"
  // taking two.
  size_t i = 0;
  for (size_t k = 0; k < n && i < s.size(); ++k) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return s.substr(0, i);
}

// Only appends the zone's name; the hour is not converted. An absent date stays empty, so its
// element is written empty instead of holding a lone " UTC".
std::string Utc(const std::string& data) { return data.empty() ? std::string() : data + " UTC"; }

// UTF-8 to the library's 8-bit texts (Latin-1; what it cannot hold as "?") and back.
std::string ParaLatin1(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
    } else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) {
      // Joins the five payload bits of the lead byte with the six of the next one. "ç" is C3 A7: 3
      // shifted left by 6 is C0, plus 27 gives E7, which is below 100 hexadecimal and fits one
      // byte.
      const unsigned cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
      out += cp < 0x100 ? static_cast<char>(cp) : '?';
      i += 2;
    } else {
      // Longer sequences lie outside Latin-1, and a stray byte has no letter of its own. Each
      // gives a single "?", and the continuation bytes that follow are skipped so that one letter
      // does not become several marks.
      out += '?';
      ++i;
      while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
  }
  return out;
}

// Any byte is valid Latin-1, so this direction cannot fail. Bytes from 80 hexadecimal up split
// into two: E7 becomes C3 (C0 plus its top two bits) and A7 (80 plus its low six).
std::string DeLatin1(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// --- XML writer ---------------------------------------------------------------

std::string Escapa(const std::string& s) {
  // One pass from input to a separate output, so the ampersands that the replacements bring in are
  // not escaped again. The apostrophe is left alone, which is valid because values are written as
  // element content and not inside attributes.
  std::string o;
  for (char c : s) {
    switch (c) {
      case '<': o += "&lt;"; break;
      case '>': o += "&gt;"; break;
      case '&': o += "&amp;"; break;
      case '"': o += "&quot;"; break;
      default: o += c;
    }
  }
  return o;
}

// The element is written even when it has no value, so the sequence of elements stays the same for
// every record. The value is escaped but the name is not, so nome must already be a valid XML
// name.
void Elemento(std::string& x, const char* nome, const std::string& valor) {
  if (valor.empty()) {
    x += std::string("<") + nome + "/>";
  } else {
    x += std::string("<") + nome + ">" + Escapa(valor) + "</" + nome + ">";
  }
}
// A zero is real data here and is written as "0", unlike in Elemento64.
void Elemento(std::string& x, const char* nome, int valor) { Elemento(x, nome, std::to_string(valor)); }
// Zero stands for "no value", matching Inteiro64, which returns 0 for an empty text. The separate
// name matters: a 64-bit value passed to Elemento would convert silently to int and lose the upper
// part of a 14-digit CNPJ.
void Elemento64(std::string& x, const char* nome, int64_t valor) {
  Elemento(x, nome, valor == 0 ? std::string() : std::to_string(valor));
}

// The order of the calls is the order of the elements in the document, so a new field has to go in
// at its place in the sequence.
void Escreve(std::string& x, const TCaixaSafeTrace& c) {
  x += "<caixa>";
  Elemento(x, "codigoArquivo", c.codigoArquivo);
  Elemento(x, "numeroPedido", c.numeroPedido);
  Elemento64(x, "codigoProduto", c.codigoProduto);
  Elemento(x, "nomeProduto", c.nomeProduto);
  Elemento(x, "pesoLiquidoProduto", c.pesoLiquidoProduto);
  Elemento(x, "idCaixa", c.idCaixa);
  Elemento(x, "dataDesossa", c.dataDesossa);
  x += "<loteDesossa>";
  Elemento(x, "inter", c.loteDesossa.inter);
  x += "</loteDesossa>";
  Elemento(x, "sifFrigorifico", c.sifFrigorifico);
  Elemento(x, "numeroNota", c.numeroNota);
  Elemento(x, "palete", c.palete);
  Elemento64(x, "cnpjDestino", c.cnpjDestino);
  x += "</caixa>";
}

// Follows the same fixed element order as the box. The entry's tipoProteina is not written here:
// MontaDadosSafeTrace copies it to the order, and it goes out as an element of the order.
void Escreve(std::string& x, const TEntradaSafeTrace& e) {
  x += "<entrada>";
  Elemento(x, "codigoArquivo", e.codigoArquivo);
  Elemento(x, "numeroPedido", e.numeroPedido);
  Elemento(x, "dataAbate", e.dataAbate);
  Elemento(x, "loteAbate", e.loteAbate);
  Elemento(x, "sequencialAbateLote", e.sequencialAbateLote);
  Elemento(x, "sexo", e.sexo);
  Elemento(x, "idBanda", e.idBanda);
  Elemento(x, "qtdeDentes", e.qtdeDentes);
  Elemento(x, "acabamento", e.acabamento);
  Elemento(x, "pesoCarcacaQuente", e.pesoCarcacaQuente);
  Elemento(x, "dataDesossa", e.dataDesossa);
  Elemento(x, "loteDesossa", e.loteDesossa);
  Elemento(x, "nomeQuarto", e.nomeQuarto);
  Elemento(x, "sifFrigorifico", e.sifFrigorifico);
  Elemento(x, "razaosocialFrigorifico", e.razaosocialFrigorifico);
  Elemento64(x, "cnpjFrigorifico", e.cnpjFrigorifico);
  Elemento(x, "ufFrigorifico", e.ufFrigorifico);
  Elemento(x, "municipioFrigorifico", e.municipioFrigorifico);
  Elemento(x, "nomePropriedade", e.nomePropriedade);
  Elemento(x, "razaoSocialPropriedade", e.razaoSocialPropriedade);
  Elemento64(x, "cnpjPropriedade", e.cnpjPropriedade);
  Elemento(x, "ufPropriedade", e.ufPropriedade);
  Elemento(x, "nirfPropriedade", e.nirfPropriedade);
  Elemento(x, "municipioPropriedade", e.municipioPropriedade);
  Elemento(x, "latitudePropriedade", e.latitudePropriedade);
  Elemento(x, "longitudePropriedade", e.longitudePropriedade);
  Elemento(x, "CAR", e.CAR);
  Elemento(x, "codPropriedade", e.codPropriedade);
  Elemento(x, "nfPropriedade", e.nfPropriedade);
  Elemento(x, "GTA", e.GTA);
  Elemento(x, "sifDesossa", e.sifDesossa);
  x += "</entrada>";
}

// Declared ahead of Lista because the template's call to Escreve finds the overloads declared
// before it. Argument-dependent lookup would not reach into the unnamed namespace for one declared
// later, and the order's writer itself needs Lista.
void Escreve(std::string& x, const TPedidoSafeTrace& p);

// Writes a container element around its items and lets overload resolution choose the Escreve for
// each type. That lets it nest: a list of orders calls the order's writer, which calls Lista again
// for its entries and boxes. An empty list keeps its container as an empty element.
template <class T>
void Lista(std::string& x, const char* nome, const std::vector<T>& itens) {
  if (itens.empty()) {
    x += std::string("<") + nome + "/>";
    return;
  }
  x += std::string("<") + nome + ">";
  for (const T& i : itens) Escreve(x, i);
  x += std::string("</") + nome + ">";
}

void Escreve(std::string& x, const TPedidoSafeTrace& p) {
  x += "<pedido>";
  Elemento(x, "tipoProteina", p.tipoProteina);
  Elemento(x, "numeroPedido", p.numeroPedido);
  Elemento(x, "emailRetorno", p.emailRetorno);
  Elemento(x, "sifFrigorifico", p.sifFrigorifico);
  Elemento(x, "siglaWebService", p.siglaWebService);
  Lista(x, "entradas", p.entradas);
  Lista(x, "caixas", p.caixas);
  x += "</pedido>";
}

constexpr const char* kDeclaracao = "<?xml version=\"1.0\"?>\n";

// --- queries ---------------------------------------------------------------------

// The orders of a load list that take part: a company with the integration,
// a client whose group (same head-office CNPJ) has a client in the programme.
constexpr const char* kPedidosParticipantes =
    "SELECT P.SEQUENCIAL_PEDIDO, F.SIF, V.DESTINATARIO_SAFE_TRACE"
    "  FROM TALVO_VEN.PEDIDO P"
    "  JOIN TALVO_VEN.PARAMETROS V ON V.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
    "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
    "  LEFT JOIN TALVO_FIS.EMPRESA F ON F.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
    " WHERE P.SEQUENCIAL_ROMANEIO = :romaneio"
    "   AND NVL(V.INTEGRA_SAFE_TRACE, 0) = 1"
    "   AND EXISTS (SELECT 1 FROM TALVO_FIN.CLIENTE G"
    "                WHERE NVL(G.ATIVO_SAFE_TRACE, 0) = 1"
    "                  AND NVL(G.CGC_MATRIZ, G.CGC) = NVL(C.CGC_MATRIZ, C.CGC))";

// The order's shipped box batches. The product's code: its EAN-13 for the
// order's company, else its bar code. The raw material's slaughter date and
// SIF: the batch's when the plant slaughters; otherwise a received batch's
// reception item's (its own date first), a produced one's production table's.
constexpr const char* kCaixas =
    "SELECT P.SEQUENCIAL_PEDIDO,"
    "       NVL((SELECT MAX(E.CODIGO_EAN) FROM TALVO_VEN.PRODUTO_EAN E"
    "             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND E.CODIGO_PRODUTO = PR.CODIGO_PRODUTO"
    "               AND E.PADRAO_CODIGO_BARRA = '13' AND E.CODIGO_EAN IS NOT NULL), PR.CODIGO_BARRA) CODIGO,"
    "       PR.DESCRICAO, IPL.PESO, LE.NUMERO_CAIXA,"
    "       TO_CHAR(LE.DATA_PRODUCAO, 'YYYY-MM-DD HH24:MI:SS') DATA_DESOSSA,"
    "       CASE WHEN :abate = 'S' OR IRP.ID_ITEM_RECEPCAO_PRODUTO IS NULL"
    "            THEN TO_CHAR(LE.DATA_ABATE, 'YYYY-MM-DD')"
    "            ELSE TO_CHAR(NVL(LE.DATA_ABATE, IRP.DATA_ABATE), 'YYYY-MM-DD') END DATA_ABATE,"
    "       CASE WHEN :abate = 'S' THEN LE.CODIGO_SIF"
    "            WHEN IRP.ID_ITEM_RECEPCAO_PRODUTO IS NULL THEN ITP.SIF"
    "            ELSE IRP.SIF END SIF,"
    "       (SELECT MAX(NS.NOTA_SAIDA) FROM TALVO_MAT.NOTA_SAIDA NS"
    "         WHERE NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) NOTA,"
    "       LE.ID_PALLET, C.CGC, ITP.ID_TABELA_PCP"
    "  FROM TALVO_VEN.PEDIDO P"
    "  JOIN TALVO_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
    "  JOIN TALVO_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE"
    "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = NVL(LE.SEQUENCIAL_PRODUTO, IPL.SEQUENCIAL_PRODUTO)"
    "  JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
    "  LEFT JOIN TALVO_PCP.ITEM_TABELA_PCP ITP ON ITP.ID_ITEM_TABELA_PCP = LE.ID_ITEM_TABELA_PCP"
    "  LEFT JOIN TALVO_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = IPL.ID_ITEM_RECEPCAO_PRODUTO"
    " WHERE P.SEQUENCIAL_PEDIDO = :pedido AND P.SEQUENCIAL_ROMANEIO = :romaneio"
    " ORDER BY LE.NUMERO_CAIXA, LE.ID_LOTE_ENTRADA";

// The deboned quarters behind a set of deboning weighings ({PESAGENS}), the
// slaughter-side tables read through {L} ("" locally, "@LINK" at another unit).
constexpr const char* kEntradas =
    "SELECT PD.ID_TABELA_PCP NUMERO_PEDIDO,"
    "       TO_CHAR(LA.DATA_ABATE, 'YYYY-MM-DD HH24:MI:SS') DATA_ABATE, LA.ID_LOTE_ABATE,"
    "       RA.SEQUENCIAL_ABATE_LOTE, RA.SEXO, Q.BANDA, RA.QTDE_DENTES, QC.DESCRICAO ACABAMENTO,"
    "       CASE WHEN Q.BANDA = '2' THEN CP.SEGUNDO_PESO ELSE CP.PRIMEIRO_PESO END PESO_QUENTE,"
    "       TO_CHAR(PD.DATA_PESAGEM, 'YYYY-MM-DD HH24:MI:SS') DATA_DESOSSA, PD.ID_PESAGEM_DESOSSA,"
    "       FA.DESCRICAO NOME_QUARTO,"
    "       EM.SIF, EM.RAZAO_SOCIAL, EM.CGC, EM.UF, EM.CIDADE,"
    "       PRP.DESCRICAO PROPRIEDADE,"
    "       CASE WHEN PRP.CNPJ IS NOT NULL THEN PRP.DESCRICAO ELSE EN.NOME END RAZAO_PROPRIEDADE,"
    "       NVL(PRP.CNPJ, EN.CPF_CNPJ) CNPJ_PROPRIEDADE, CI.UF UF_PROPRIEDADE, PRP.NIRF,"
    "       CI.DESCRICAO MUNICIPIO, CI.LATITUDE, CI.LONGITUDE, PRP.CAR, PRP.ID_PROPRIEDADE_RURAL,"
    "       (SELECT MAX(R.NOTA_PRODUTOR) FROM TALVO_PEC.RECEPCAO_GADO{L} R"
    "         WHERE R.ID_ORDEM_COMPRA_GADO = RA.ID_ORDEM_COMPRA_GADO) NF_PROPRIEDADE,"
    "       (SELECT MAX(R.NUMERO_GTA) FROM TALVO_PEC.RECEPCAO_GADO{L} R"
    "         WHERE R.ID_ORDEM_COMPRA_GADO = RA.ID_ORDEM_COMPRA_GADO) GTA,"
    "       LQ.CODIGO_SIF SIF_DESOSSA,"
    "       (SELECT MAX(G.DESCRICAO) FROM TALVO_PEC.RECEPCAO_GADO{L} R"
    "          JOIN TALVO_PEC.GRUPO_ESPECIE{L} G ON G.ID_GRUPO_ESPECIE = R.ID_GRUPO_ESPECIE"
    "         WHERE R.ID_ORDEM_COMPRA_GADO = RA.ID_ORDEM_COMPRA_GADO) TIPO_PROTEINA"
    "  FROM TALVO_PEC.PESAGEM_DESOSSA PD"
    "  JOIN TALVO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = PD.ID_TABELA_PCP"
    "  LEFT JOIN TALVO_PCP.FAMILIA FA ON FA.ID_FAMILIA = T.ID_FAMILIA"
    "  JOIN TALVO_PCP.LOTE_ENTRADA LQ ON LQ.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA"
    "  JOIN TALVO_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LQ.ID_LOTE_ENTRADA"
    "  JOIN TALVO_PEC.REGISTRO_ABATE{L} RA ON RA.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE"
    "  JOIN TALVO_PEC.LOTE_ABATE{L} LA ON LA.ID_LOTE_ABATE = RA.ID_LOTE_ABATE"
    "  JOIN TALVO_PEC.PROPRIEDADE_RURAL{L} PRP ON PRP.ID_PROPRIEDADE_RURAL = RA.ID_PROPRIEDADE_RURAL"
    "{DONO}"
    "  LEFT JOIN TALVO_FIS.EMPRESA{L} EM ON EM.CODIGO_EMPRESA = RA.CODIGO_EMPRESA"
    "  LEFT JOIN TALVO_PEC.CARCACA_PESAGEM{L} CP ON CP.ID_REGISTRO_ABATE = RA.ID_REGISTRO_ABATE"
    "  LEFT JOIN TALVO_PEC.QUALIDADE_CARCACA{L} QC ON QC.ID_QUALIDADE_CARCACA = RA.ID_QUALIDADE_CARCACA"
    " WHERE PD.ID_TABELA_PCP IN ({PESAGENS})";

// The farm's owner and the town of its postal code, for a quarter deboned here or at a unit:
// the farm's entity, and the town when there is one.
constexpr const char* kDonoDaPropriedade =
    "  LEFT JOIN TALVO_VEN.ENTIDADE{L} EN ON EN.ID_ENTIDADE = PRP.ID_ENTIDADE"
    "  LEFT JOIN TALVO_FIN.CEP{L} CE ON CE.CEP = PRP.CEP"
    "  LEFT JOIN TALVO_FIN.CIDADE{L} CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE";

// Behind a second deboning: the purchase order's owner, with the postal code and town required.
constexpr const char* kDonoDaOrdem =
    "  JOIN TALVO_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = RA.ID_ORDEM_COMPRA_GADO"
    "  JOIN TALVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = OC.ID_ENTIDADE"
    "  JOIN TALVO_FIN.CEP CE ON CE.CEP = PRP.CEP"
    "  JOIN TALVO_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE";

// The production tables whose batches a second deboning took in (batches
// made by an earlier table, not quarters of a slaughter record).
constexpr const char* kTabelasAnteriores =
    "SELECT ITP.ID_TABELA_PCP FROM TALVO_PEC.PESAGEM_DESOSSA PD2"
    "  JOIN TALVO_PCP.LOTE_ENTRADA L2 ON L2.ID_LOTE_ENTRADA = PD2.ID_LOTE_ENTRADA"
    "  JOIN TALVO_PCP.ITEM_TABELA_PCP ITP ON ITP.ID_ITEM_TABELA_PCP = L2.ID_ITEM_TABELA_PCP"
    " WHERE PD2.ID_TABELA_PCP IN ({TABELAS})"
    "   AND NOT EXISTS (SELECT 1 FROM TALVO_PCP.QUARTEIO Q2 WHERE Q2.ID_LOTE_ENTRADA = L2.ID_LOTE_ENTRADA)";

// The first unit with a database link whose goods the order's boxes were received from.
constexpr const char* kLinkUnidade =
    "SELECT U.DBLINK FROM TALVO_VEN.CONSISTENCIA_ITEM_RECEPCAO CIR"
    "  JOIN TALVO_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = CIR.ID_ITEM_RECEPCAO_PRODUTO"
    "  JOIN TALVO_VEN.RECEPCAO_PRODUTO RP ON RP.ID_RECEPCAO_PRODUTO = IRP.ID_RECEPCAO_PRODUTO"
    "  JOIN TALVO.UNIDADE U ON U.CODIGO_EMPRESA = RP.CODIGO_EMPRESA_ORIGEM"
    " WHERE CIR.SEQUENCIAL_PEDIDO = :pedido AND U.DBLINK IS NOT NULL"
    " ORDER BY CIR.ID_CONSISTENCIA_ITEM_RECEPCAO";

// The search resumes after the inserted text, so a replacement that contains the mark is not
// expanded again and the loop ends. The mark must not be empty, since an empty one matches at
// every position.
std::string Substitui(std::string s, const std::string& de, const std::string& para) {
  for (size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + para.size())) s.replace(p, de.size(), para);
  return s;
}

// A link's name is joined into the SQL text after a table name, where a bind variable cannot
// stand, so its form is checked here first. It must begin with a letter, hold only letters, digits
// and underscores and have at most 30 characters: "FILIAL_2" passes, "2FILIAL" and "A.B" do not.
bool Identificador(const std::string& s) {
  if (s.empty() || s.size() > 30 || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
  return std::all_of(s.begin(), s.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// The entry rows of the deboning weighings of some production tables ({PESAGENS}), with the
// owner's joins and the slaughter side read through a link ("@LINK") or here ("").
std::string Entradas(const char* dono, const std::string& link, const std::string& tabelas) {
  // The order of replacement matters. The owner's joins contain {L} marks themselves, so they must
  // be in place before the link is filled in; done the other way round, those marks would remain
  // in the SQL.
  return Substitui(Substitui(Substitui(kEntradas, "{DONO}", dono), "{L}", link), "{PESAGENS}", tabelas);
}

// Turns {12, 7} into "12,7" for an IN list. Since the elements are integers, nothing but digits,
// signs and commas can reach the SQL. An empty vector would leave "IN ()", which is not valid, so
// the callers check for that before they build the query.
std::string ListaNumeros(const std::vector<int64_t>& v) {
  std::string s;
  for (int64_t n : v) s += (s.empty() ? "" : ",") + std::to_string(n);
  return s;
}

// The entries of a set of weighings, appended in the query's order (distinct rows).
void LeEntradas(db::Connection& s, const std::string& sql, std::vector<TEntradaSafeTrace>& out) {
  // The text may be several SELECTs joined by UNION, so it is wrapped as a subquery to make
  // DISTINCT and ORDER BY act on the whole. The columns are read by position below, so any change
  // to the select list of kEntradas has to be followed by the indexes 0 to 30 here.
  db::Statement st = s.Prepare(
      "SELECT DISTINCT * FROM (" + sql + ") X ORDER BY NUMERO_PEDIDO, ID_PESAGEM_DESOSSA, ID_LOTE_ABATE,"
      " SEQUENCIAL_ABATE_LOTE, BANDA");
  while (st.Step()) {
    TEntradaSafeTrace e;
    e.numeroPedido = Texto(st.Column(0));
    e.dataAbate = Utc(Texto(st.Column(1)));
    e.loteAbate = Texto(st.Column(2));
    e.sequencialAbateLote = Texto(st.Column(3));
    e.sexo = Texto(st.Column(4));
    e.idBanda = Texto(st.Column(5));
    e.qtdeDentes = st.Column(6).IsNull() ? 0 : static_cast<int>(st.Column(6).AsInteger());
    e.acabamento = Texto(st.Column(7));
    e.pesoCarcacaQuente = Peso(st.Column(8));
    e.dataDesossa = Utc(Texto(st.Column(9)));
    e.loteDesossa = Texto(st.Column(10));
    e.nomeQuarto = Texto(st.Column(11));
    e.sifFrigorifico = Texto(st.Column(12));
    e.razaosocialFrigorifico = Texto(st.Column(13));
    // The registry number may be stored with punctuation, so only its digits are parsed. NULL
    // passes through as empty text, then 0, then an empty element.
    e.cnpjFrigorifico = Inteiro64("cnpjFrigorifico", Digitos(Texto(st.Column(14))));
    e.ufFrigorifico = Texto(st.Column(15));
    e.municipioFrigorifico = Texto(st.Column(16));
    e.nomePropriedade = Texto(st.Column(17));
    e.razaoSocialPropriedade = Texto(st.Column(18));
    e.cnpjPropriedade = Inteiro64("cnpjPropriedade", Digitos(Texto(st.Column(19))));
    e.ufPropriedade = Texto(st.Column(20));
    e.nirfPropriedade = Texto(st.Column(21));
    e.municipioPropriedade = Texto(st.Column(22));
    e.latitudePropriedade = Texto(st.Column(23));
    e.longitudePropriedade = Texto(st.Column(24));
    e.CAR = Texto(st.Column(25));
    e.codPropriedade = Texto(st.Column(26));
    e.nfPropriedade = Texto(st.Column(27));
    e.GTA = Texto(st.Column(28));
    e.sifDesossa = Texto(st.Column(29));
    e.tipoProteina = Texto(st.Column(30));
    out.push_back(std::move(e));
  }
}

}  // namespace

// The text for a whole load list, with pedidos as its root. GravaXmlSafeTrace keeps it in the load
// list's row; what is sent comes from the overload for a single order.
std::string GeraXmlTextoSafeTrace(const TRomaneioSafeTrace& romaneio) {
  std::string x = kDeclaracao;
  Lista(x, "pedidos", romaneio.pedidos);
  return x;
}

// The text for one order, with pedido as its root. It is stored per order, and EnviaXmlSafeTrace
// later reads that row.
std::string GeraXmlTextoSafeTrace(const TPedidoSafeTrace& pedido) {
  std::string x = kDeclaracao;
  Escreve(x, pedido);
  return x;
}

// Finds where a unit's database link leads on this installation. The name is trimmed and put in
// upper case, checked, and then used in lower case as the key of a deployment setting: " Filial_A
// " looks up "link_filial_a". A name of the wrong form and a key without a value both throw, so a
// returned text is not empty.
std::string BaseDoLinkSafeTrace(const std::string& link) {
  const std::string nome = Maiusculas(Apara(link));
  if (!Identificador(nome))
    throw std::runtime_error("O link de banco de dados \"" + Apara(link) +
                             "\" da unidade não é um nome válido. Verifique o cadastro da unidade.");
  std::string chave = "link_" + nome;
  std::transform(chave.begin(), chave.end(), chave.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::string base = sys::DeploymentSetting(chave);
  if (base.empty())
    throw std::runtime_error("O link de banco de dados " + nome +
                             " da unidade não está configurado nesta instalação (" + chave + ").");
  return base;
}

// Works on the application's shared session, so DataModule_Library has to exist before this
// constructor runs.
TIntegracaoSafeTrace::TIntegracaoSafeTrace() : sessao_(&DataModule_Library->Database1.Session()) {
  const std::string empresa = Apara(DataModule_Library->Database1.ParamValue("DEFAULT COMPANY"));
  int v = 0;
  const auto [p, ec] = std::from_chars(empresa.data(), empresa.data() + empresa.size(), v);
  // The parameter counts only if the whole text is a number: "3" gives company 3, while an empty
  // text, "3A" or a value too large for int falls back to company 1.
  empresaPadrao = (ec == std::errc() && p == empresa.data() + empresa.size()) ? v : 1;
}
// Only the address of the session is kept. It stays the caller's and must outlive this object. The
// default company's parameter is not read on this path.
TIntegracaoSafeTrace::TIntegracaoSafeTrace(db::Connection& sessao) : sessao_(&sessao) {}
TIntegracaoSafeTrace::~TIntegracaoSafeTrace() = default;

// Opens the second connection on first use and keeps it for later notices, so a run without
// failures never creates one. empresaPadrao is read at that moment; changing it afterwards does
// not alter a connection already set up. Without the data module, the role is the only login
// detail set here.
db::OwnConnection& TIntegracaoSafeTrace::Propria() {
  if (!propria_) {
    // The session parameters' login, the application role, the NLS settings and the company.
    db::OwnConnectionSetup setup;
    if (DataModule_Library) setup = db::OwnConnectionSetupFrom(DataModule_Library->Database1, "TALVO_USER");
    else setup.role = "TALVO_USER";
    setup.steps = {{"BEGIN TALVO.SET_NLS_PARAMETERS; END;", {}},
                   {"BEGIN TALVO.PKG_TALVO.SET_EMPRESA(:empresa); END;", {{"empresa", empresaPadrao}}}};
    propria_ = std::make_unique<db::OwnConnection>(*sessao_, std::move(setup));
  }
  return *propria_;
}

// Sends the participating orders of one load list in ascending order and stops at the first
// failure. Orders sent before that one are not recalled. A caller sees either a normal return or
// an exception carrying the reason.
void TIntegracaoSafeTrace::EnviaSafeTrace(std::string& /*AXml*/, bool AGravar, int ACodigoEmpresa,
                                          int64_t ASequencialRomaneio) {
  db::Connection& s = *sessao_;
  db::Statement par = s.Prepare(
      "SELECT NVL(INTEGRA_SAFE_TRACE, 0), URL_SAFE_TRACE, USUARIO_SAFE_TRACE, SENHA_SAFE_TRACE,"
      " DESTINATARIO_SAFE_TRACE, ID_AUTO_TEXTO_SAFE_TRACE FROM TALVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :e");
  par.Bind("e", ACodigoEmpresa);
  // A company without a parameter row, or with the integration switched off, is not an error: the
  // call ends without doing anything.
  if (!par.Step() || par.Column(0).AsInteger() != 1) return;
  const std::string url = Apara(Texto(par.Column(1)));
  std::string usuario = Texto(par.Column(2));
  const std::string senhaGravada = Texto(par.Column(3));
  const std::string destinatario = Apara(Texto(par.Column(4)));
  const int64_t autoTexto = par.Column(5).IsNull() ? 0 : par.Column(5).AsInteger();
  // These checks stand before the try block on purpose of effect: a company set up incompletely
  // gets its plain message, with no change of the load list's status and no notice. Without a
  // recipient there would be nobody to notify anyway.
  if (url.empty()) throw std::runtime_error("URL do webservice não está parametrizado!");
  if (Apara(usuario).empty()) throw std::runtime_error("O Usuário do webservice não está parametrizado!");
  if (Apara(senhaGravada).empty()) throw std::runtime_error("A Senha do webservice não está parametrizado!");
  if (destinatario.empty())
    throw std::runtime_error(
        "O email do destinatário de Notificação em caso de falha de envio/estrutura não está parametrizado!");

  // Declared outside the try block so that the handler can add the last reply received to the
  // notice. It is still empty if the failure came before any reply.
  std::string resposta;
  try {
    usuario = Apara(usuario);
    std::string senha;
    // The password is kept in a protected form and restored only for this run. A failure here is
    // already inside the try block, so it marks the load list and sends the notice like a failed
    // send.
    if (!RestauraSenhaIntegracao(senhaGravada, senha))
      throw std::runtime_error("A Senha do webservice não está gravada na forma protegida. Grave-a novamente.");
    // The order numbers are collected first and the statement is closed at the end of its block,
    // so no cursor stays open on the session while the loop below runs its own queries and
    // updates.
    std::vector<int64_t> pedidos;
    {
      db::Statement q = s.Prepare(std::string(kPedidosParticipantes) + " ORDER BY P.SEQUENCIAL_PEDIDO");
      q.Bind("romaneio", ASequencialRomaneio);
      while (q.Step()) pedidos.push_back(q.Column(0).AsInteger());
    }
    for (int64_t pedido : pedidos) {
      TRomaneioSafeTrace r = CriaRomaneioSafeTrace(pedido, ASequencialRomaneio);
      // When nothing is to be stored, the send uses the text already in the order's row. The data
      // is built in either case, so an order with invalid data stops the run before it is sent.
      if (AGravar) GravaXmlSafeTrace(r, ASequencialRomaneio);
      resposta = EnviaXmlSafeTrace(url, usuario, senha, pedido, ASequencialRomaneio);
      // The service reports a refusal in the text of its reply, so the word is looked for anywhere
      // and in any case. "Falha: nota inválida" therefore becomes an exception and takes the same
      // path as a technical error.
      if (Maiusculas(resposta).find("FALHA") != std::string::npos)
        throw std::runtime_error(resposta + " Pedido: " + std::to_string(pedido));
      // The status belongs to the load list, not to the order, and is set again after each order.
      // If the first order succeeds and the second fails, the handler replaces "E" with "P".
      AtualizaEnvioSafeTrace("E", ASequencialRomaneio);
    }
  } catch (const std::exception& e) {
    const std::string mensagem = e.what();
    try {
      AtualizaSituacaoSafeTrace("P", ASequencialRomaneio);
    } catch (const std::exception&) {
      // The notice still goes; the send's failure is what reaches the caller.
    }
    // This call handles its own database errors, so the exception below still carries the cause of
    // the failed send and not a problem with the notice.
    NotificaFalhaSafeTrace(destinatario, resposta, ACodigoEmpresa, autoTexto, ASequencialRomaneio);
    throw std::runtime_error("Falha no envio do XML. Erro: " + mensagem);
  }
}

// Adds the stage of the failure to the message of whatever MontaDadosSafeTrace throws. An order
// that does not take part is no failure and gives a result with no orders in it.
TRomaneioSafeTrace TIntegracaoSafeTrace::CriaRomaneioSafeTrace(int64_t pedido, int64_t romaneio) {
  TRomaneioSafeTrace r;
  try {
    MontaDadosSafeTrace(r, pedido, romaneio);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Erro na geração dos dados de Integração Safe Trace: ") + e.what());
  }
  return r;
}

void TIntegracaoSafeTrace::MontaDadosSafeTrace(TRomaneioSafeTrace& romaneio, int64_t pedido,
                                               int64_t sequencialRomaneio) {
  db::Connection& s = *sessao_;
  // The query's :abate flag: "S" as soon as the slaughter table holds one record, otherwise "N".
  // It decides whether a box's slaughter date and SIF come from its batch alone or may come from
  // the reception item or production table.
  const std::string abate = s.QueryValue("SELECT COUNT(*) FROM TALVO_PEC.REGISTRO_ABATE").AsInteger() > 0 ? "S" : "N";

  TPedidoSafeTrace p;
  {
    // The shared query ends inside its WHERE clause, which lets this use narrow it with AND while
    // EnviaSafeTrace adds an ORDER BY. Both uses therefore apply the same rule of participation.
    db::Statement q = s.Prepare(std::string(kPedidosParticipantes) + " AND P.SEQUENCIAL_PEDIDO = :pedido");
    q.Bind("romaneio", sequencialRomaneio);
    q.Bind("pedido", pedido);
    if (!q.Step()) return;
    p.numeroPedido = Texto(q.Column(0));
    p.sifFrigorifico = Texto(q.Column(1));
    p.emailRetorno = Texto(q.Column(2));
  }

  // The distinct production tables of the boxes, in the order first met. They are the link between
  // the two halves of the report: the entries below are looked up from these numbers, not from the
  // boxes.
  std::vector<int64_t> tabelas;
  {
    db::Statement q = s.Prepare(kCaixas);
    q.Bind("pedido", pedido);
    q.Bind("romaneio", sequencialRomaneio);
    q.Bind("abate", abate);
    while (q.Step()) {
      TCaixaSafeTrace c;
      c.numeroPedido = Primeiros(Texto(q.Column(0)), 10);
      const std::string codigo = Apara(Texto(q.Column(1)));
      // Without this check Inteiro64 would read the empty text as 0, and the box would go out with
      // an empty product code.
      if (codigo.empty())
        throw std::runtime_error("o produto " + Texto(q.Column(2)) + " não tem código EAN nem código de barras");
      // The text is cut to 13 characters before it is parsed, so a letter within those 13 fails
      // while anything after them is dropped. As the code becomes a number, leading zeros vanish:
      // "00123" is sent as 123.
      c.codigoProduto = Inteiro64("codigoProduto", Primeiros(codigo, 13));
      c.nomeProduto = Primeiros(Texto(q.Column(2)), 25);
      c.pesoLiquidoProduto = Peso(q.Column(3));
      c.idCaixa = Primeiros(Texto(q.Column(4)), 15);
      c.dataDesossa = Utc(Texto(q.Column(5)));
      // Despite the name of the element around it, this value is the slaughter date of the raw
      // material, a date without a time.
      c.loteDesossa.inter = Utc(Texto(q.Column(6)));
      c.sifFrigorifico = Texto(q.Column(7));
      c.numeroNota = Texto(q.Column(8));
      c.palete = Texto(q.Column(9));
      c.cnpjDestino = Inteiro64("cnpjDestino", Digitos(Texto(q.Column(10))));
      // The production item is joined with a LEFT JOIN, so a box that no local table produced has
      // NULL here and adds nothing to trace. Boxes of tables 5, 5 and 8 leave the list as 5, 8.
      if (!q.Column(11).IsNull()) {
        const int64_t t = q.Column(11).AsInteger();
        if (std::find(tabelas.begin(), tabelas.end(), t) == tabelas.end()) tabelas.push_back(t);
      }
      p.caixas.push_back(std::move(c));
    }
  }

  // With no production table there are no weighings to look up. The order is still added below,
  // with its boxes and an empty list of entries.
  if (!tabelas.empty()) {
    const std::string ids = ListaNumeros(tabelas);
    const std::string local = Entradas(kDonoDaPropriedade, "", ids);
    std::string sql = local;
    // A unit's slaughter records through its database link. A server database holds
    // every unit's rows itself: there the local part has found them already.
    db::Statement l = s.Prepare(kLinkUnidade);
    l.Bind("pedido", pedido);
    // Only the first linked unit in the query's order is used. No row means that nothing was
    // received from a unit with a link, and the local part stands alone.
    if (l.Step()) {
      const std::string link = Maiusculas(Apara(Texto(l.Column(0))));
      if (!Identificador(link)) BaseDoLinkSafeTrace(link);  // the refusal of a name that is no identifier
      if (!s.Server()) {
        const std::string base = BaseDoLinkSafeTrace(link);
        // An attached link stays with the session, so a later order from the same unit finds it
        // open. Only the first opening has to happen outside a transaction.
        if (!s.HasLink(link)) {
          if (s.InTransaction())
            throw std::runtime_error("O link de banco de dados " + link +
                                     " só pode ser aberto fora de uma transação.");
          s.AttachLink(link, base);
        }
        // Both parts come from the same template, so their columns match as UNION requires. The
        // link goes right after the slaughter-side table names, as in REGISTRO_ABATE@FILIAL_A,
        // while the deboning tables are still read locally.
        sql += " UNION " + Entradas(kDonoDaPropriedade, "@" + link, ids);
      }
    }
    // Second deboning: the quarters the earlier tables deboned.
    std::vector<int64_t> anteriores;
    {
      // Goes one production table back. If table 20 weighed a batch made by table 12 and that
      // batch has no quarters of its own, 12 is collected and its weighings are added to the
      // entries. Repeated numbers do no harm in an IN list.
      db::Statement a = s.Prepare(Substitui(kTabelasAnteriores, "{TABELAS}", ids));
      while (a.Step())
        if (!a.Column(0).IsNull()) anteriores.push_back(a.Column(0).AsInteger());
    }
    if (!anteriores.empty())
      sql += " UNION " + Entradas(kDonoDaOrdem, "", ListaNumeros(anteriores));
    LeEntradas(s, sql, p.entradas);
    // The order has a single protein type, taken from the last entry in the query's order. When
    // there are no entries it is left as it was.
    if (!p.entradas.empty()) p.tipoProteina = p.entradas.back().tipoProteina;
  }
  // The order is built in a local variable and added only when complete, so an exception on the
  // way leaves the caller's list unchanged.
  romaneio.pedidos.push_back(std::move(p));
}

// Keeps the generated text twice: once for the whole load list and once for each order. The load
// list's text is serialised before the first database access, so a failure there changes no row.
// There is no commit here; the writes belong to the session's current work.
void TIntegracaoSafeTrace::GravaXmlSafeTrace(const TRomaneioSafeTrace& romaneio, int64_t sequencialRomaneio) {
  std::string xml;
  try {
    xml = GeraXmlTextoSafeTrace(romaneio);
  } catch (const std::exception& e) {
    throw std::runtime_error(
        std::string("Erro na gravação do XML de Integração Safe Trace - Serialização dos dados - ") + e.what());
  }
  db::Connection& s = *sessao_;
  try {
    // MAX returns a row even when there is no match, with NULL in it, and that NULL selects the
    // INSERT below. Generating the same load list again updates its latest row and leaves its
    // status and send columns untouched.
    const db::Value id = s.QueryValue("SELECT MAX(ID_SAFETRACE) FROM TALVO_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = :r",
                                      {{"r", sequencialRomaneio}});
    if (!id.IsNull()) {
      s.ExecuteWith("UPDATE TALVO_VEN.SAFETRACE SET XML_REMESSA = :xml, DATA_GERACAO = SYSDATE,"
                    " USUARIO_GERACAO = USER WHERE ID_SAFETRACE = :id",
                    {{"xml", xml}, {"id", id}});
    } else {
      s.ExecuteWith("INSERT INTO TALVO_VEN.SAFETRACE (ID_SAFETRACE, SEQUENCIAL_ROMANEIO, XML_REMESSA, DATA_GERACAO,"
                    " USUARIO_GERACAO, SITUACAO, ENVIADO_MANUAL)"
                    " VALUES (TALVO_VEN.SQ_SAFETRACE.NEXTVAL, :r, :xml, SYSDATE, USER, 'E', 0)",
                    {{"r", sequencialRomaneio}, {"xml", xml}});
    }
    // The order's row is the one the send reads. It is found by the order's full number; only the
    // copy inside each box is cut to ten characters.
    for (const TPedidoSafeTrace& p : romaneio.pedidos) {
      const std::string xp = GeraXmlTextoSafeTrace(p);
      const db::Value idp = s.QueryValue(
          "SELECT MAX(ID_SAFETRACE_PEDIDO) FROM TALVO_VEN.SAFETRACE_PEDIDO WHERE SEQUENCIAL_PEDIDO = :p",
          {{"p", p.numeroPedido}});
      if (!idp.IsNull()) {
        s.ExecuteWith("UPDATE TALVO_VEN.SAFETRACE_PEDIDO SET XML_REMESSA = :xml, DATA_GERACAO = SYSDATE,"
                      " USUARIO_GERACAO = USER WHERE ID_SAFETRACE_PEDIDO = :id",
                      {{"xml", xp}, {"id", idp}});
      } else {
        s.ExecuteWith("INSERT INTO TALVO_VEN.SAFETRACE_PEDIDO (ID_SAFETRACE_PEDIDO, SEQUENCIAL_PEDIDO, XML_REMESSA,"
                      " DATA_GERACAO, USUARIO_GERACAO, SITUACAO, ENVIADO_MANUAL)"
                      " VALUES (TALVO_VEN.SQ_SAFETRACE_PEDIDO.NEXTVAL, :p, :xml, SYSDATE, USER, 'E', 0)",
                      {{"p", p.numeroPedido}, {"xml", xp}});
      }
    }
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Erro na gravação do XML de Integração Safe Trace ") + e.what());
  }
}

// Sends each stored text of the order and returns the replies joined by ", ", so that a refusal in
// any of them is seen by the caller's search. If no stored text is found, the result is empty.
std::string TIntegracaoSafeTrace::EnviaXmlSafeTrace(const std::string& url, const std::string& usuario,
                                                    const std::string& senha, int64_t pedido, int64_t romaneio) {
  // Every order the build took is sent (its client's group takes part), read on the
  // session that stored it: a second session would not see what its transaction holds.
  db::Statement q = sessao_->Prepare(
      "SELECT SP.XML_REMESSA FROM TALVO_VEN.SAFETRACE_PEDIDO SP"
      "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = SP.SEQUENCIAL_PEDIDO"
      " WHERE SP.SEQUENCIAL_PEDIDO = :pedido AND P.SEQUENCIAL_ROMANEIO = :romaneio AND SP.XML_REMESSA IS NOT NULL"
      " ORDER BY SP.ID_SAFETRACE_PEDIDO");
  q.Bind("pedido", pedido);
  q.Bind("romaneio", romaneio);
  std::string respostas;
  while (q.Step()) {
    // The text as lines, each ended by CR LF.
    const std::string xml = Texto(q.Column(0));
    std::string linhas;
    size_t i = 0;
    while (i < xml.size()) {
      size_t f = xml.find_first_of("\r\n", i);
      if (f == std::string::npos) f = xml.size();
      linhas += xml.substr(i, f - i) + "\r\n";
      // A CR followed by LF counts as one line end, otherwise an empty line would appear between
      // them. For "a", CR, LF, "b" the end is found at 1, moved to 2, and the next line starts at
      // 3; a lone CR or LF also ends a line.
      if (f < xml.size() && xml[f] == '\r' && f + 1 < xml.size() && xml[f + 1] == '\n') ++f;
      i = f + 1;
    }
    const std::string r = ChamaDllSafeTrace(url, linhas, usuario, senha);
    respostas += (respostas.empty() ? "" : ", ") + r;
  }
  return respostas;
}

std::string TIntegracaoSafeTrace::ChamaDllSafeTrace(const std::string& url, const std::string& xml,
                                                    const std::string& usuario, const std::string& senha) {
  // A deployment setting can replace the library's file name; without it the default name is used.
  // The file is looked for in the folder of the host executable.
  std::string arquivo = sys::DeploymentSetting("bibliotecaSafeTrace");
  if (arquivo.empty()) arquivo = "libDLLSafeTrace.so";
  const std::filesystem::path caminho = std::filesystem::path(sys::HostExecutableDir()) / arquivo;
  std::error_code ec;
  // The error_code overload reports a path that cannot be examined as "not a regular file", so
  // that case gives the same message as an absent file instead of a filesystem exception.
  if (!std::filesystem::is_regular_file(caminho, ec))
    throw std::runtime_error("DLLSafeTrace não localizada na raiz da aplicação! Por favor verifique.");
  // RTLD_NOW resolves the library's symbols at loading time, so a dependency that is not met fails
  // here, with a message, rather than during the send. RTLD_LOCAL keeps its symbols from being
  // used to resolve those of other libraries.
  void* h = dlopen(caminho.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    const char* erro = dlerror();
    throw std::runtime_error(erro ? erro : "a biblioteca não pôde ser carregada");
  }
  // Closes the library on every way out of the method, including the exceptions below. It is
  // declared after the null check because dlclose needs a valid handle.
  struct Descarrega {
    void* h;
    ~Descarrega() { dlclose(h); }
  } descarrega{h};
  using EnvioXml = const char* (*)(const char*, const char*, const char*, const char*);
  // dlsym returns an untyped pointer, so the compiler cannot check this signature. It has to match
  // the function the library exports: four zero-terminated texts in, one out.
  auto envio = reinterpret_cast<EnvioXml>(dlsym(h, "envioXML"));
  if (!envio)
    throw std::runtime_error("Falha na comunicação com o WebService Safe Trace a biblioteca não exporta envioXML");
  try {
    // The converted texts are held in named variables because the library receives bare pointers
    // into them, which must stay valid for the whole call.
    const std::string u = ParaLatin1(url), x = ParaLatin1(xml), us = ParaLatin1(usuario), se = ParaLatin1(senha);
    const char* r = envio(u.c_str(), x.c_str(), us.c_str(), se.c_str());
    // The reply may lie in the library's own memory, so it is copied into a string here, before
    // the guard unloads the library. A null reply becomes an empty text, and the pointer is not
    // freed.
    return r ? DeLatin1(r) : std::string();
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Falha na comunicação com o WebService Safe Trace ") + e.what());
  }
}

// Sets the status together with the date and user of the send, on every row of the load list.
// Without a stored row, it changes nothing.
void TIntegracaoSafeTrace::AtualizaEnvioSafeTrace(const std::string& situacao, int64_t romaneio) {
  sessao_->ExecuteWith("UPDATE TALVO_VEN.SAFETRACE SET SITUACAO = :s, DATA_ENVIO = SYSDATE, USUARIO_ENVIO = USER"
                       " WHERE SEQUENCIAL_ROMANEIO = :r",
                       {{"s", situacao}, {"r", romaneio}});
}

void TIntegracaoSafeTrace::AtualizaSituacaoSafeTrace(const std::string& situacao, int64_t romaneio) {
  // "E" is handed over because that status also stamps the send. Any other status leaves the date
  // and user of an earlier send as they were.
  if (situacao == "E") return AtualizaEnvioSafeTrace(situacao, romaneio);
  sessao_->ExecuteWith("UPDATE TALVO_VEN.SAFETRACE SET SITUACAO = :s WHERE SEQUENCIAL_ROMANEIO = :r",
                       {{"s", situacao}, {"r", romaneio}});
}

// Queues an e-mail notice about the failed send in the notification table. The wording comes from
// the company's configured text when there is one, with built-in defaults for an empty subject or
// message.
void TIntegracaoSafeTrace::NotificaFalhaSafeTrace(const std::string& destinatario, const std::string& resposta,
                                                  int empresa, int64_t idAutoTexto, int64_t romaneio) {
  try {
    int64_t processo = 0;
    std::string remetente, assunto, mensagem;
    {
      db::Statement q = sessao_->Prepare(
          "SELECT P.ID_PROCESSO_NOTIFICACAO, P.REMETENTE_DEFAULT, A.ASSUNTO, A.MENSAGEM"
          "  FROM TALVO.AUTO_TEXTO A JOIN TALVO.PROCESSO_NOTIFICACAO P"
          "    ON P.ID_PROCESSO_NOTIFICACAO = A.ID_PROCESSO_NOTIFICACAO"
          " WHERE A.ID_AUTO_TEXTO = :id");
      q.Bind("id", idAutoTexto);
      if (q.Step()) {
        processo = q.Column(0).IsNull() ? 0 : q.Column(0).AsInteger();
        remetente = Texto(q.Column(1));
        assunto = Texto(q.Column(2));
        mensagem = Texto(q.Column(3));
      }
    }
    if (mensagem.empty())
      mensagem = "Falha ao enviar o XML de Integração Safe Trace para o romanenio <SEQUENCIAL_ROMANEIO>.";
    // The reply is added before the marks are replaced, so it also appears after a configured
    // text, and a mark inside the reply would be filled in too.
    mensagem += resposta;
    // Every "<SEQUENCIAL_ROMANEIO>", in any case, names the load list.
    const std::string marca = "<SEQUENCIAL_ROMANEIO>";
    const std::string numero = std::to_string(romaneio);
    // The mark is searched in an upper-case copy, and its position is valid in the original
    // because both have the same length. For load list 57, "lista <sequencial_romaneio>" becomes
    // "lista 57"; the next search starts after the number just inserted.
    for (size_t p = Maiusculas(mensagem).find(marca); p != std::string::npos;
         p = Maiusculas(mensagem).find(marca, p + numero.size()))
      mensagem.replace(p, marca.size(), numero);
    if (assunto.empty()) assunto = "Falha envio/estrutura Integração Safe Trace";
    // Read on the main session, before switching connections, because the other one would not see
    // a row that this session has not committed. Without a row, the key is 0.
    const db::Value chave =
        sessao_->QueryValue("SELECT NVL(MAX(ID_SAFETRACE), 0) FROM TALVO_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = :r",
                            {{"r", romaneio}});
    db::Params p{{"processo", processo},   {"remetente", remetente}, {"destinatario", destinatario},
                 {"assunto", assunto},     {"mensagem", mensagem},   {"chave", Texto(chave)},
                 {"empresa", empresa}};
    // The notice goes through the separate connection, so it does not depend on what the caller
    // does with its own transaction after the exception. The parameters are captured by value and
    // belong to the function passed on.
    Propria().Run([p](db::Connection& c) {
      c.ExecuteWith(
          "INSERT INTO TALVO.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO,"
          " TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)"
          " VALUES (TALVO.SQ_NOTIFICACAO.NEXTVAL, :processo, TRUNC(SYSDATE), USER, 'E', :remetente, :destinatario,"
          " :assunto, :mensagem, 0, 'TALVO_VEN.SAFETRACE', :chave, :empresa)",
          p);
    });
  } catch (const std::exception& e) {
    // A notice that cannot be written is shown to the user instead of thrown, because an exception
    // from here would take the place of the send's own failure in EnviaSafeTrace.
    ui::MessageDlg(std::string("Erro ao gerar Notificação. Erro: ") + e.what(), ui::mtError, ui::mbOK);
  }
}
