/*
 * Works the three SMP requests of a load list against the ISMP service, with the ROMANEIO row as
 * the state that links them. The insert gathers date, vehicle, driver and delivery points from the
 * database into one model, sends it and stores the returned "number/year" text; lookup and cancel
 * split that text again to address the same SMP, and a confirmed cancel sets it to null so that an
 * insert can run again. Screen lines, log rows and the captured request leave through optional
 * callbacks of ContextoApisul, whose database pointer must be set. The insert turns its sending
 * errors into a failed result, while lookup and cancel let an unreadable token or identity raise
 * to the caller.
 */
#include "services/WSApisulLog.h"

#include <QString>

#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "platform/db/Connection.h"
#include "platform/net/Soap.h"
#include "services/apisul/ApisulLog.h"

namespace {

namespace smp = services::apisul::ApisulLog;

// Strips blanks, tabs and line ends from both ends. The early return for a text of blanks alone is
// needed because substr would raise on npos. For "  12 " the first kept position is 2 and the last
// 3, so two characters are taken.
std::string Apara(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// A null column becomes an empty text here, so the model builders below need no null test for
// their text fields.
std::string Texto(const db::Value& v) { return v.IsNull() ? std::string() : v.AsString(); }

// Codes and load list numbers arrive as double; rounding to a whole number first gives "1234",
// where std::to_string on the double would give "1234.000000".
std::string Inteiro(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }

// The text of an integer as the service's numbers take it; a text that is
// none raises with the value named.
long long LeInteiro(const std::string& texto, const char* oque) {
  // The end pointer is compared as well as the error code, because from_chars stops quietly at the
  // first character it can't use: "12a" would otherwise pass as 12. A leading "+", an empty text
  // and a value beyond long long raise too; outer blanks are accepted.
  const std::string t = Apara(texto);
  long long v = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size())
    throw std::runtime_error(std::string(oque) + " inválido: \"" + t + "\".");
  return v;
}

// The request text as it may be kept: the access token's value left out.
std::string SemToken(std::string texto) {
  const std::string abre = "<token>", fecha = "</token>";
  const size_t a = texto.find(abre);
  if (a == std::string::npos) return texto;
  const size_t b = texto.find(fecha, a);
  if (b == std::string::npos) return texto;
  // The replaced stretch starts after the opening tag and ends before the closing one. For
  // "<token>77</token>" a is 0 and b is 9, so 9 - 0 - 7 = 2 characters give way to "***" and both
  // tags stay.
  texto.replace(a + abre.size(), b - a - abre.size(), "***");
  return texto;
}

// The SMP identity of the load list (Q_ValidaStatusRomaneio): the text before
// the first "/" and after it; a text without "/" is all year, no number.
struct IdentidadeSMP {
  // Absent and empty differ here: "/2024" gives a numero that is present but empty, while "2024"
  // gives no numero at all. The insert tests ano and the other two requests test numero.
  std::optional<std::string> numero, ano;
  std::string texto;
};

// Reads the stored identity without changing it. "123/2024" yields numero "123" and ano "2024"; a
// null or empty column, or no such load list, leaves both parts absent and texto empty, which the
// insert takes as not yet sent.
IdentidadeSMP LeIdentidade(db::Connection& banco, int empresa, double romaneio) {
  const db::Value v = banco.QueryValue(
      "SELECT ID_INTEGRACAO_APISUL FROM TALVO_VEN.ROMANEIO WHERE CODIGO_EMPRESA = :codigo_empresa "
      "AND SEQUENCIAL_ROMANEIO = :sequencial_romaneio",
      {{"codigo_empresa", db::Value(empresa)}, {"sequencial_romaneio", db::Value(romaneio)}});
  IdentidadeSMP id;
  if (v.IsNull() || Texto(v).empty()) return id;
  id.texto = Texto(v);
  const size_t barra = id.texto.find('/');
  if (barra == std::string::npos) {
    id.ano = id.texto;
  } else {
    id.numero = id.texto.substr(0, barra);
    id.ano = id.texto.substr(barra + 1);
  }
  return id;
}

// A blank token is sent as 0 rather than refused here; a text that is not an integer raises.
int Token(const ContextoApisul& c) {
  const std::string t = Apara(c.token);
  if (t.empty()) return 0;
  return static_cast<int>(LeInteiro(t, "Token da API ApisulLog"));
}

// Builds a new client for each request, so a hook set on one, such as the insert's beforeSend,
// doesn't carry over to another. The one time limit of the context applies to connecting and to
// reading separately.
std::shared_ptr<net::SoapClient> Transporte(const ContextoApisul& c) {
  net::SoapSettings s;
  s.caFile = c.caFile;
  s.connectTimeoutMs = c.tempoLimiteMs;
  s.readTimeoutMs = c.tempoLimiteMs;
  return std::make_shared<net::SoapClient>(s);
}

// The three callbacks wrapped from here on may each be unset: the line or log row is then dropped
// and the log text is empty, while the request itself goes on as usual.
void Linha(ContextoApisul& c, const std::string& texto, int cor) {
  if (c.exibirLog) c.exibirLog(texto, cor);
}
std::string TextoLog(ContextoApisul& c) { return c.textoLog ? c.textoLog() : std::string(); }
void Grava(ContextoApisul& c, const std::string& prefixo, long status, const std::string& enviado, const std::string& retorno) {
  if (c.gravaLog) c.gravaLog(prefixo, status, enviado, retorno);
}

// Callers run this before they take TextoLog for the log row, so that the service's messages have
// already been handed to the host when its text is read.
void Erros(ContextoApisul& c, const std::vector<smp::RetornoMensagem2>& erros) {
  for (const auto& e : erros)
    Linha(c, "Código: " + std::to_string(e.Codigo()) + " - Mensagem: " + e.Mensagem(), kCorMonitoramentoVermelho);
}

// ---- the insert's queries ---------------------------------------------------

constexpr const char* kRomaneioApisul =
    "SELECT TO_CHAR(R.DATA_SAIDA, 'YYYY-MM-DD') DATA_SAIDA, E.CGC CNPJ_EMPRESA, T.CGC TRANSPORTADORA_CNPJ, R.OBSERVACOES "
    "FROM TALVO_VEN.ROMANEIO R "
    "JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
    "JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA "
    "WHERE R.CODIGO_EMPRESA = :codigo_empresa AND R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio";

// The plate loses blanks and hyphens, so "ABC-1D23" goes out as "ABC1D23". The left joins keep the
// vehicle when its fleet type or the carrier is missing; those fields are then sent as empty
// texts.
constexpr const char* kVeiculoApisul =
    "SELECT REPLACE(REPLACE(EQ.NUMERO_PLACA, ' ', ''), '-', '') PLACA, TF.DESCRICAO TIPOFROTA, T.CGC TRANSPORTADORA_CNPJ "
    "FROM TALVO_VEN.ROMANEIO R "
    "JOIN TALVO_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO "
    "LEFT JOIN TALVO_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = EQ.CODIGO_TIPO "
    "LEFT JOIN TALVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA "
    "WHERE R.CODIGO_EMPRESA = :codigo_empresa AND R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio "
    "AND R.CODIGO_VEICULO IS NOT NULL";

// A driver without an ENTIDADE row is still returned: the document is null and the CASE falls to
// its ELSE, giving 1. The third column feeds IdTipoDocumento in MontaSMP.
constexpr const char* kMotoristaApisul =
    "SELECT F.NOME MOTORISTA_NOME, EN.CPF_CNPJ CPF_CNPJ_MOTO, "
    "CASE WHEN EN.TIPO_ENTIDADE = 'J' THEN 2 ELSE 1 END TIPOMOTORISTA "
    "FROM TALVO_VEN.ROMANEIO R "
    "JOIN TALVO_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA "
    "LEFT JOIN TALVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE "
    "WHERE R.CODIGO_EMPRESA = :codigo_empresa AND R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio";

// One row per client address: the delivery place's address when the order
// names one, else the client's.
constexpr const char* kLocalEntregaApisul =
    "SELECT X.CODIGO_CLIENTE, X.ENDERECO, X.NUMERO, X.MUNICIPIO, X.ESTADO, X.CEP FROM ("
    " SELECT C.CODIGO_CLIENTE,"
    "  CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.ENDERECO ELSE L.ENDERECO END ENDERECO,"
    "  CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.NUMERO ELSE L.NUMERO END NUMERO,"
    "  CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.CIDADE ELSE L.CIDADE END MUNICIPIO,"
    "  CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.BAIRRO ELSE L.BAIRRO END BAIRRO,"
    "  CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.UF ELSE L.UF END ESTADO,"
    "  CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.CEP ELSE L.CEP END CEP,"
    "  CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.CGC ELSE L.CNPJ_COBRANCA END CNPJ,"
    "  CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.CODIGO_CIDADE ELSE L.CODIGO_CIDADE END CODIGO_IBGE,"
    "  L.LATITUDE, L.LONGITUDE, P.ORDEM_CARREGAMENTO"
    " FROM TALVO_VEN.PEDIDO P"
    " JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NVL(P.CODIGO_CLIENTE_REMESSA, P.CODIGO_CLIENTE)"
    " LEFT JOIN TALVO_FIN.LOCAL_ENTREGA L ON L.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA"
    " WHERE P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio) X"
    " WHERE NVL(X.ESTADO, ' ') <> 'EX'"
    " GROUP BY X.CODIGO_CLIENTE, X.ENDERECO, X.NUMERO, X.MUNICIPIO, X.BAIRRO, X.ESTADO, X.CEP, X.CNPJ, X.CODIGO_IBGE,"
    " X.LATITUDE, X.LONGITUDE"
    " ORDER BY MAX(X.ORDEM_CARREGAMENTO) DESC, X.CODIGO_CLIENTE, X.ENDERECO, X.NUMERO";

// SUM over no rows is null, so the outer NVL is what gives 0 for a load list without invoiced
// rows.
constexpr const char* kTotalRomaneio =
    "SELECT NVL(SUM(NVL(V.VALOR_TOTAL_CONTABIL, 0)), 0) FROM TALVO_VEN.V_RELACAO_FATURAMENTO V "
    "WHERE V.SEQUENCIAL_ROMANEIO = :sequencial_romaneio";

// Parameter names must match the placeholders of the statements that are bound with this pair.
db::Params Chave(int empresa, double romaneio) {
  return {{"codigo_empresa", db::Value(empresa)}, {"sequencial_romaneio", db::Value(romaneio)}};
}

// Takes the punctuation out of a postal code: "01310-100" becomes "01310100".
std::string SoDigitos(const std::string& s) {
  std::string r;
  for (char ch : s)
    if (ch >= '0' && ch <= '9') r += ch;
  return r;
}

// Cuts by QString characters and not by bytes: an accented letter takes two bytes in UTF-8, and a
// byte cut could leave half of one at the end.
std::string Primeiros(const std::string& s, int n) {
  return QString::fromStdString(s).left(n).toStdString();
}

// Fills the whole insert model from fresh queries and writes nothing to the database. Lists that
// come out empty are not set on the model at all. An unreadable date or cargo value raises, which
// InsereSMP turns into a failed result before anything is sent.
smp::SMPModeloIntegracao2 MontaSMP(db::Connection& banco, int empresa, double romaneio) {
  smp::SMPModeloIntegracao2 s;
  {
    // Each query sits in a block of its own, so its statement is destroyed before the next one is
    // prepared.
    db::Statement q = banco.Prepare(kRomaneioApisul);
    q.BindAll(Chave(empresa, romaneio));
    if (q.Step()) {
      if (!q.Column(0).IsNull()) {
        // The query yields a bare day, and the service's type needs a full timestamp, so midnight
        // at the fixed offset -03:00 is added: "2024-05-10" becomes
        // "2024-05-10T00:00:00.000-03:00". A null departure date leaves DataInicioViagem unset.
        const auto d = net::contract::DateTime::Parse(Texto(q.Column(0)) + "T00:00:00.000-03:00");
        if (!d) throw std::runtime_error("Data de saída do romaneio inválida: " + Texto(q.Column(0)));
        s.DataInicioViagem(*d);
      }
      s.IdTipoOperacao(2);
      s.CNPJEmbarcador(Texto(q.Column(1)));
      s.CNPJTransportadora(Texto(q.Column(2)));
      s.Observacao(Texto(q.Column(3)));
    }
  }
  {
    db::Statement q = banco.Prepare(kVeiculoApisul);
    q.BindAll(Chave(empresa, romaneio));
    std::vector<smp::VeiculoModeloIntegracao2> veiculos;
    while (q.Step()) {
      smp::VeiculoModeloIntegracao2 v;
      v.EmitenteCNPJ(Texto(q.Column(2)));
      v.IdTipoClassificacao(1);
      v.TipoVeiculo(Texto(q.Column(1)));
      v.IdPerfil(1);
      v.IdTipoFaturamento(2);
      v.Placa(Texto(q.Column(0)));
      v.Autonomo(true);
      veiculos.push_back(std::move(v));
    }
    if (!veiculos.empty()) s.Veiculos(std::move(veiculos));
  }
  {
    db::Statement q = banco.Prepare(kMotoristaApisul);
    q.BindAll(Chave(empresa, romaneio));
    std::vector<smp::MotoristaModeloIntegracao2> motoristas;
    while (q.Step()) {
      smp::MotoristaModeloIntegracao2 m;
      m.Nome(Texto(q.Column(0)));
      m.IdTipoMotorista(1);
      m.NumeroDocumento(Texto(q.Column(1)));
      m.IdTipoDocumento(static_cast<std::int16_t>(q.Column(2).AsInteger()));
      motoristas.push_back(std::move(m));
    }
    if (!motoristas.empty()) s.Motoristas(std::move(motoristas));
  }
  // Points keep the order in which LocaisEntregaApisul returns them. Each gets exactly one cargo
  // entry, holding the load list's total and the default project and cargo type of
  // TLocalEntregaApisul.
  std::vector<smp::SMPPontoModeloIntegracao2> pontos;
  for (const TLocalEntregaApisul& l : LocaisEntregaApisul(banco, empresa, romaneio)) {
    smp::SMPPontoModeloIntegracao2 p;
    p.Identificador(l.codigoCliente);
    p.Endereco(l.endereco);
    p.Cidade(l.municipio);
    p.Estado(l.estado);
    p.Pais("BR");
    p.CEP(l.cep);
    p.TempoPermanencia(1);
    p.IdTipoPontoSMP(2);
    smp::SMPPontoCargaModeloIntegracao2 carga;
    carga.Projeto(l.projeto);
    carga.TipoCarga(l.tipoCarga);
    // The value was formatted as text by LocaisEntregaApisul and is parsed back into the decimal
    // type that the model takes.
    const auto valor = net::contract::Decimal::Parse(l.valor);
    if (!valor) throw std::runtime_error("Valor da carga inválido: " + l.valor);
    carga.ValorCarga(*valor);
    std::vector<smp::SMPPontoCargaModeloIntegracao2> cargas;
    cargas.push_back(std::move(carga));
    p.Cargas(std::move(cargas));
    pontos.push_back(std::move(p));
  }
  if (!pontos.empty()) s.Pontos(std::move(pontos));
  return s;
}

// ---- the requests -----------------------------------------------------------

class TMonitoramentoApisul final : public IMonitoramentoApisul {
public:
  ResultadoApisul InsereSMP(ContextoApisul& c) override {
    ResultadoApisul r;
    // What the hidden memo holds is this insert's request, or nothing yet.
    std::string mmRequest;
    // Hands over an empty text first, so a request captured by an earlier insert isn't taken for
    // this one if the method returns or fails before sending.
    if (c.capturaRequisicao) c.capturaRequisicao(mmRequest);
    const IdentidadeSMP id = LeIdentidade(*c.banco, c.codigoEmpresa, c.sequencialRomaneio);
    // Testing ano makes any stored text count as sent, even one without "/". The call then reports
    // success with the stored identity and contacts no service.
    if (id.ano) {
      Linha(c, "Romaneio já possui SMP", kCorMonitoramentoVerde);
      r.sucesso = true;
      r.identidade = id.texto;
      return r;
    }
    try {
      Linha(c, "Enviando Romaneio:" + Inteiro(c.sequencialRomaneio), kCorMonitoramentoPreto);
      const int token = Token(c);
      const smp::SMPModeloIntegracao2 pedido = MontaSMP(*c.banco, c.codigoEmpresa, c.sequencialRomaneio);
      auto transporte = Transporte(c);
      // Runs with the final request text just before it is sent. SemToken works on its own copy,
      // so the text that goes out keeps its token. mmRequest is declared outside the try because
      // the handler below logs it, and it is still empty there if the failure came before sending.
      transporte->beforeSend = [&](std::string& texto) {
        mmRequest = SemToken(texto);
        if (c.capturaRequisicao) c.capturaRequisicao(mmRequest);
      };
      auto ismp = smp::GetISMP(false, c.url, transporte);
      const auto resposta = ismp->InsereSMP(token, pedido);
      if (!resposta) throw std::runtime_error("O serviço SMP não devolveu o resultado da inclusão.");
      // A refusal by the service is not an exception: its messages are shown, the row is left as
      // it was and sucesso stays false with mensagem empty. The 400, like the 200 and 500 below,
      // is chosen here and not read from the HTTP reply.
      if (!resposta->TransacaoOk()) {
        Erros(c, resposta->MensagensErro());
        Grava(c, "InsereSMP", 400, mmRequest, TextoLog(c));
        return r;
      }
      // An accepted SMP is always stored, so the next send does not make a second one.
      r.identidade = std::to_string(resposta->NumeroSMP()) + "/" + std::to_string(resposta->AnoSMP());
      // The last success message decides the stored status: codes 3 and then 7 leave 7 in
      // STATUS_MONITORAMENTO. Without a success message the second UPDATE stores the identity
      // alone and the status column keeps its value.
      std::optional<int> status;
      for (const auto& m : resposta->MensagensSucesso()) {
        Linha(c, "Código: " + std::to_string(m.Codigo()) + " - " + m.Mensagem(), kCorMonitoramentoVerde);
        status = m.Codigo();
      }
      if (status)
        c.banco->ExecuteWith(
            "UPDATE TALVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :status, ID_INTEGRACAO_APISUL = :identidade "
            "WHERE SEQUENCIAL_ROMANEIO = :sequencial_romaneio",
            {{"status", db::Value(std::to_string(*status))},
             {"identidade", db::Value(r.identidade)},
             {"sequencial_romaneio", db::Value(c.sequencialRomaneio)}});
      else
        c.banco->ExecuteWith(
            "UPDATE TALVO_VEN.ROMANEIO SET ID_INTEGRACAO_APISUL = :identidade WHERE SEQUENCIAL_ROMANEIO = :sequencial_romaneio",
            {{"identidade", db::Value(r.identidade)}, {"sequencial_romaneio", db::Value(c.sequencialRomaneio)}});
      // Warnings are shown only after the identity is stored and don't affect the result.
      for (const auto& m : resposta->MensagensAviso())
        Linha(c, "Código: " + std::to_string(m.Codigo()) + " - " + m.Mensagem(), kCorMonitoramentoAzul);
      Linha(c, "SMP Inserido", kCorMonitoramentoVerde);
      Grava(c, "InsereSMP", 200, mmRequest, TextoLog(c));
      r.sucesso = true;
    } catch (const std::exception& e) {
      // Covers everything from reading the token to writing the log row. The row logged here
      // carries the error text itself instead of the host's log text.
      r.sucesso = false;
      r.mensagem = e.what();
      Linha(c, std::string("Erro: ") + e.what(), kCorMonitoramentoVermelho);
      Grava(c, "InsereSMP", 500, mmRequest, std::string("Erro: ") + e.what());
    }
    return r;
  }

  ResultadoApisul ConsultaSMP(ContextoApisul& c) override {
    ResultadoApisul r;
    const IdentidadeSMP id = LeIdentidade(*c.banco, c.codigoEmpresa, c.sequencialRomaneio);
    // Filled before any check, so the caller gets the stored text back even when the lookup fails.
    r.identidade = id.texto;
    if (!id.numero) {
      Linha(c, "Romaneio não possui SMP, necessita ser enviado", kCorMonitoramentoAzul);
      return r;
    }
    Linha(c, "Iniciando Busca Romaneio:" + Inteiro(c.sequencialRomaneio), kCorMonitoramentoPreto);
    // Token and identity are converted outside the try, so a bad one raises to the caller instead
    // of becoming a logged failure. LeIdentidade sets ano whenever it sets numero; an empty year,
    // as in "12/", is refused by LeInteiro.
    const int token = Token(c);
    smp::BuscaSMPModeloIntegracao2 busca;
    busca.NumeroSMP(static_cast<int>(LeInteiro(*id.numero, "Número da SMP")));
    busca.AnoSMP(static_cast<std::int16_t>(LeInteiro(id.ano.value_or(""), "Ano da SMP")));
    std::unique_ptr<smp::RetornoBuscaSMP2> resposta;
    try {
      resposta = smp::GetISMP(false, c.url, Transporte(c))->BuscaSMP(token, busca);
      if (!resposta) throw std::runtime_error("O serviço SMP não devolveu o resultado da busca.");
    } catch (const std::exception& e) {
      r.mensagem = e.what();
      Linha(c, std::string("Erro: ") + e.what(), kCorMonitoramentoVermelho);
      // Lookup and cancel register no beforeSend hook, so their log rows are written with an empty
      // request text.
      Grava(c, "BuscaSMP", 500, "", std::string("Erro: ") + e.what());
      return r;
    }
    if (resposta->TransacaoOk()) {
      Grava(c, "BuscaSMP", 200, "", TextoLog(c));
      // The status line depends on the reply carrying an SMP; an accepted reply without one still
      // counts as success.
      if (const auto s = resposta->SMP()) Linha(c, s.Status(), kCorMonitoramentoVerde);
      r.sucesso = true;
    } else {
      Erros(c, resposta->MensagensErro());
      Grava(c, "BuscaSMP", 400, "", TextoLog(c));
    }
    return r;
  }

  ResultadoApisul CancelaSMP(ContextoApisul& c) override {
    ResultadoApisul r;
    // The token is read before the identity, so an unreadable token raises even for a load list
    // that has no SMP to cancel.
    const int token = Token(c);
    const IdentidadeSMP id = LeIdentidade(*c.banco, c.codigoEmpresa, c.sequencialRomaneio);
    r.identidade = id.texto;
    if (!id.numero) {
      Linha(c, "Romaneio não possui SMP, necessita ser enviado", kCorMonitoramentoAzul);
      return r;
    }
    Linha(c, "Cancelando Romaneio:" + Inteiro(c.sequencialRomaneio), kCorMonitoramentoPreto);
    smp::CancelaSMPModeloIntegracao2 cancela;
    cancela.NumeroSMP(static_cast<int>(LeInteiro(*id.numero, "Número da SMP")));
    cancela.AnoSMP(static_cast<std::int16_t>(LeInteiro(id.ano.value_or(""), "Ano da SMP")));
    std::unique_ptr<smp::RetornoCancelaSMP2> resposta;
    try {
      resposta = smp::GetISMP(false, c.url, Transporte(c))->CancelaSMP(token, cancela);
      if (!resposta) throw std::runtime_error("O serviço SMP não devolveu o resultado do cancelamento.");
    } catch (const std::exception& e) {
      r.mensagem = e.what();
      Linha(c, std::string("Erro: ") + e.what(), kCorMonitoramentoVermelho);
      Grava(c, "CancelamentoSMP", 400, "", std::string("Erro: ") + e.what());
      return r;
    }
    if (!resposta->TransacaoOk()) {
      Erros(c, resposta->MensagensErro());
      Grava(c, "CancelamentoSMP", 400, "", TextoLog(c));
      return r;
    }
    // An accepted transaction is not enough: unless the reply also confirms the cancellation, the
    // load list keeps its identity and sucesso stays false.
    if (!resposta->SMPCancelada()) return r;
    // Setting the identity to null is what lets InsereSMP send this load list again, since it
    // stops at any stored text. This must come after the confirmation above, or a live SMP would
    // lose its link to the load list.
    c.banco->ExecuteWith(
        "UPDATE TALVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '0', ID_INTEGRACAO_APISUL = NULL "
        "WHERE SEQUENCIAL_ROMANEIO = :sequencial_romaneio",
        {{"sequencial_romaneio", db::Value(c.sequencialRomaneio)}});
    r.identidade.clear();
    Grava(c, "CancelamentoSMP", 200, "", TextoLog(c));
    Linha(c, "Cancelamento SMP Concluído", kCorMonitoramentoVerde);
    r.sucesso = true;
    return r;
  }
};

}  // namespace

std::string EnderecoApisul(const std::string& rua, const std::string& numero) {
  QString r = QString::fromStdString(rua);
  // Works on capital letters only; lower-case "ç", "ã" and "õ" pass through, as do other accented
  // letters.
  r.replace(QChar(0x00C7), 'C').replace(QChar(0x00C3), 'A').replace(QChar(0x00D5), 'O');
  r = r.trimmed();
  const QString n = QString::fromStdString(numero).trimmed();
  // The 1 is the comma. A street of 60 characters with number "123" counts 64, so it is cut to 49
  // and then by 3 to 46, and 46 + 1 + 3 = 50. A street of 45 with a number of 4 is exactly 50 and
  // stays whole. Trimming comes first so that outer blanks use up no room.
  if (r.size() + 1 + n.size() > 50) {
    r = r.left(49);
    r.chop(std::min<qsizetype>(n.size(), r.size()));
  }
  // The comma is written even when one side is empty: "RUA A" without a number gives "RUA A,".
  return (r + "," + n).toStdString();
}

std::vector<TLocalEntregaApisul> LocaisEntregaApisul(db::Connection& banco, int codigoEmpresa, double sequencialRomaneio) {
  // The load list's total, counted once for each point.
  const db::Value total = banco.QueryValue(kTotalRomaneio, {{"sequencial_romaneio", db::Value(sequencialRomaneio)}});
  // Formatted once and copied to every point, not shared out: with a total of 1500 and three
  // points, each one declares 1500.
  const std::string valor = net::contract::Decimal::FromValue(total.IsNull() ? 0.0 : total.AsFloat(), 2).text();
  std::vector<TLocalEntregaApisul> locais;
  // Rows come with the highest loading order first, a client's repeated orders to one address
  // merged into one. The query's NVL on the state keeps addresses with no state, which a plain
  // comparison with 'EX' would drop because null compares as unknown.
  db::Statement q = banco.Prepare(kLocalEntregaApisul);
  q.BindAll(Chave(codigoEmpresa, sequencialRomaneio));
  while (q.Step()) {
    TLocalEntregaApisul l;
    l.codigoCliente = Inteiro(q.Column(0).AsFloat());
    l.endereco = EnderecoApisul(Texto(q.Column(1)), Texto(q.Column(2)));
    l.municipio = Primeiros(Texto(q.Column(3)), 30);
    l.estado = Texto(q.Column(4));
    l.cep = SoDigitos(Texto(q.Column(5)));
    l.valor = valor;
    locais.push_back(std::move(l));
  }
  return locais;
}

// The object holds no fields; what a request needs comes in its ContextoApisul, so one instance
// can serve several load lists in turn.
std::unique_ptr<IMonitoramentoApisul> CriaMonitoramentoApisul() { return std::make_unique<TMonitoramentoApisul>(); }
