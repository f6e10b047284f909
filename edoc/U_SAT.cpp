#include "edoc/U_SAT.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "edoc/U_eDoc_Tx2.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"
#include "platform/net/Http.h"

namespace {

const char* const kErroEnvio = "Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.";
const char* const kErroDelimitador =
    "O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está diferente do Delimitador "
    "configurado no NeverStop, por favor verifique.";

const char* const kSqlPontoVenda =
    "SELECT V.SAT_IP, V.SAT_PORTA, V.SAT_SERIE, V.NFCE_IMPRESSORA, V.FORMA_IMPRESSAO, P.SAT_DELIMITADOR"
    "  FROM TALVO_PDV.PDV V"
    "  LEFT JOIN TALVO_PDV.PARAMETROS P ON P.CODIGO_EMPRESA = V.CODIGO_EMPRESA"
    " WHERE V.SEQUENCIAL_PDV = :PDV";

const char* const kSqlGravaTx2 = "UPDATE TALVO_PDV.CUPOM SET TXT2 = :TXT2 WHERE ID_CUPOM = :ID_CUPOM";

// Written only when the situation changes; an empty situation is Null and changes nothing.
const char* const kSqlAtualizaCupom =
    "UPDATE TALVO_PDV.CUPOM SET SITUACAO = :SITUACAO, CHAVE_ACESSO = :CHAVE, NUMERO_DOCUMENTO = :NUMERO,"
    "       SERIE_NFE = :SERIE,"
    "       DATA_AUTORIZACAO = CASE WHEN :SITUACAO = 'A'"
    "                               THEN NVL(DATA_AUTORIZACAO, TO_DATE(:EMISSAO, 'DD/MM/YYYY HH24:MI:SS'))"
    "                               ELSE DATA_AUTORIZACAO END"
    " WHERE SITUACAO <> :SITUACAO AND ID_CUPOM = :ID_CUPOM";

std::string Maiusculas(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

std::string Digitos(const std::string& s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

std::string Texto(db::Query& q, const char* campo) {
  const auto& f = q.FieldByName(campo);
  return f.IsNull() ? std::string() : f.AsString();
}

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// The service's "dd/mm/yyyy hh:nn:ss" of the SAT's date (eight digits, hyphens
// ignored) and time (six digits, colons ignored); empty when the date is not whole.
std::string DataHora(const std::string& data, const std::string& hora) {
  const std::string d = Digitos(data);
  if (d.size() != 8) return "";
  std::string h = Digitos(hora);
  h.resize(6, '0');
  return d.substr(6, 2) + "/" + d.substr(4, 2) + "/" + d.substr(0, 4) + " " + h.substr(0, 2) + ":" + h.substr(2, 2) +
         ":" + h.substr(4, 2);
}

}  // namespace

ClienteSAT ClienteSAT::DaInstalacao() {
  auto valor = [](const char* nome) {
    const char* v = std::getenv(nome);
    return v ? std::string(v) : std::string();
  };
  return {valor("TALVO_SAT_CNPJ"), valor("TALVO_SAT_GRUPO"), valor("TALVO_SAT_USUARIO"), valor("TALVO_SAT_SENHA")};
}

std::string ReplaceCaracteres(const std::string& texto) {
  static const std::pair<const char*, char> trocas[] = {
      {"á", 'a'}, {"ç", 'c'}, {"é", 'e'}, {"í", 'i'}, {"ó", 'o'}, {"ú", 'u'}, {"à", 'a'}, {"è", 'e'}, {"ì", 'i'},
      {"ò", 'o'}, {"ù", 'u'}, {"â", 'a'}, {"ê", 'e'}, {"î", 'i'}, {"ô", 'o'}, {"û", 'u'}, {"ã", 'a'}, {"õ", 'o'},
      {"ë", 'e'}, {"ü", 'u'}, {"º", '.'}, {"ª", '.'}, {"Á", 'A'}, {"Ç", 'C'}, {"É", 'E'}, {"Í", 'I'}, {"Ó", 'O'},
      {"Ú", 'U'}, {"À", 'A'}, {"È", 'E'}, {"Ì", 'I'}, {"Ò", 'O'}, {"Ù", 'U'}, {"Â", 'A'}, {"Ê", 'E'}, {"Î", 'I'},
      {"Ô", 'O'}, {"Û", 'U'}, {"Ã", 'A'}, {"Õ", 'O'}, {"Ë", 'E'}, {"Ü", 'U'},
  };
  std::string saida;
  saida.reserve(texto.size());
  for (size_t i = 0; i < texto.size();) {
    bool trocado = false;
    if (static_cast<unsigned char>(texto[i]) >= 0x80)
      for (const auto& [de, para] : trocas) {
        const size_t n = std::char_traits<char>::length(de);
        if (texto.compare(i, n, de) == 0) {
          saida += para;
          i += n;
          trocado = true;
          break;
        }
      }
    if (!trocado) saida += texto[i++];
  }
  return saida;
}

TSAT::TSAT(double sequencialPDV, double idCupom, db::Database* pdv, ClienteSAT cliente)
    : pdv_(pdv ? pdv : &DataModule_Library->Database1), cliente_(std::move(cliente)) {
  idCupom_ = db::FloatToStr(idCupom);
  db::Query q(pdv_);
  q.SQL().SetText(kSqlPontoVenda);
  q.ParamByName("PDV").SetAsFloat(sequencialPDV);
  q.Open();
  if (!q.Eof()) {
    ip_ = Trim(Texto(q, "SAT_IP"));
    porta_ = Trim(Texto(q, "SAT_PORTA"));
    serie_ = Texto(q, "SAT_SERIE");
    impressora_ = Texto(q, "NFCE_IMPRESSORA");
    formaImpressao_ = Texto(q, "FORMA_IMPRESSAO");
    delimitador_ = Texto(q, "SAT_DELIMITADOR");
  }
  q.Close();
  if (ip_.empty() || porta_.empty())
    throw std::runtime_error(
        "Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT.");
  if (delimitador_.empty())
    throw std::runtime_error("O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado "
                             "na talvo_pdv.parametros campo sat_delimitador.");
}

std::string TSAT::Get(const std::string& caminho) { return Pedido("GET", caminho, ""); }

std::string TSAT::Post(const std::string& caminho, const std::string& corpo) { return Pedido("POST", caminho, corpo); }

std::string TSAT::Pedido(const std::string& metodo, const std::string& caminho, const std::string& corpo) {
  net::HttpRequest r;
  r.method = metodo;
  r.url = "http://" + ip_ + ":" + porta_ + caminho;
  r.body = corpo;
  r.headers = {{"Cookie", "ManagerAPIWeb=cnpj=" + cliente_.cnpj + "&grupo=" + cliente_.grupo + "&usuario=" +
                              cliente_.usuario + "&senha=" + cliente_.senha + ";"},
               {"Content-Encoding", "UFT-8"},
               {"Content-Language", "pt-br"},
               {"Accept", "*/*"}};
  return net::Send(r).body;
}

void TSAT::VerificaRetorno(const std::string& retorno) const {
  if (Maiusculas(retorno).find("EXCEPTION") == std::string::npos) return;
  std::string resto = retorno;
  for (int i = 0; i < 2; ++i) {
    const size_t d = resto.find(delimitador_);
    if (d == std::string::npos) break;
    resto = resto.substr(d + delimitador_.size());
  }
  throw std::runtime_error(" " + resto);
}

std::vector<std::string> TSAT::Campos(const std::string& retorno) const {
  if (retorno.find(delimitador_) == std::string::npos) throw std::runtime_error(kErroDelimitador);
  std::vector<std::string> campos;
  size_t inicio = 0;
  for (;;) {
    const size_t d = retorno.find(delimitador_, inicio);
    campos.push_back(retorno.substr(inicio, d == std::string::npos ? std::string::npos : d - inicio));
    if (d == std::string::npos) break;
    inicio = d + delimitador_.size();
  }
  return campos;
}

void TSAT::EnviarTextoCFe(const std::vector<std::string>& texto, TRetornoManager& result) {
  try {
    const std::string retorno = Post("/ManagerAPIWeb/nfce/envia", net::EncodeQueryValue(TextoTx2(texto)));
    try {
      db::Query grava(pdv_);
      grava.SQL().SetText(kSqlGravaTx2);
      grava.ParamByName("TXT2").SetAsString(TextoTx2(texto));
      grava.ParamByName("ID_CUPOM").SetAsString(idCupom_);
      grava.ExecSQL();
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string("Erro ao atualizar o TX2!\r") + e.what());
    }
    VerificaRetorno(retorno);
    if (retorno.empty())
      throw std::runtime_error("Problema ao Enviar CFe ao SAT: O retorno não foi preenchido pelo SAT");
    const std::vector<std::string> c = Campos(retorno);
    protocolo_ = c[0];
    chave_ = c.size() > 1 ? c[1] : "";
    stat_ = c.size() > 2 ? c[2] : "";
    size_t pos = 0;
    for (int i = 0; i < 3 && pos != std::string::npos; ++i) {
      pos = retorno.find(delimitador_, pos);
      if (i < 2 && pos != std::string::npos) pos += delimitador_.size();
    }
    descricao_ = pos == std::string::npos ? "" : retorno.substr(pos);
    if (stat_ != "06000") throw std::runtime_error("Problema ao Enviar CFe ao SAT: " + retorno);
    ConsultarCFeSAT(result);
    ImprimirCFE(chave_);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string(kErroEnvio) + "\r" + e.what());
  }
}

void TSAT::ConsultarCFeSAT(TRetornoManager& result) {
  const std::string retorno = Get("/ManagerAPIWeb/nfce/consultaoffline?consulta=sat&filtro=idintegracao=" + idCupom_);
  if (retorno.empty())
    throw std::runtime_error("Problema ao Consultar CFe no SAT: O retorno não foi preenchido pelo SAT");
  if (Maiusculas(retorno).find("NENHUM REGISTRO FOI ENCONTRADO") != std::string::npos)
    throw TRegistroNaoEncontrado("O Cupom Consultado não foi encontrado no SAT.");
  VerificaRetorno(retorno);
  const std::vector<std::string> c = Campos(retorno);
  auto campo = [&](size_t n) { return c.size() >= n ? c[n - 1] : std::string(); };
  chave_ = campo(1);
  stat_ = campo(3);
  const std::string data = Digitos(campo(5));
  dataEmissao_ = data.size() == 8 ? data.substr(6, 2) + "/" + data.substr(4, 2) + "/" + data.substr(0, 4) : "";
  horaEmissao_ = campo(6);
  numeroCupom_ = campo(7);
  descricao_ = campo(10);

  result.numero_documento = numeroCupom_;
  result.chaveAcesso = chave_;
  if (stat_ == "06000") {
    result.situacao = "A";
    result.codigoRetorno = "100";
    result.descricaoRetorno = "Autorizado o uso da CFe pelo SAT.";
  } else if (stat_ == "07000") {
    result.situacao = "C";
    result.codigoRetorno = "101";
    result.descricaoRetorno = "Cancelamento Homologado pelo SAT.";
  }
  try {
    db::Query q(pdv_);
    q.SQL().SetText(kSqlAtualizaCupom);
    q.ParamByName("SITUACAO").SetAsString(result.situacao);
    q.ParamByName("CHAVE").SetAsString(chave_);
    q.ParamByName("NUMERO").SetAsString(numeroCupom_);
    q.ParamByName("SERIE").SetAsString(serie_);
    q.ParamByName("EMISSAO").SetAsString(DataHora(campo(5), horaEmissao_));
    q.ParamByName("ID_CUPOM").SetAsString(idCupom_);
    q.ExecSQL();
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Falha ao atualizar o cupom! ") + e.what());
  }
}

TRetornoManager TSAT::CancelarCFESAT(const std::string& chaveAcesso, const std::string& /*justificativa*/) {
  const std::string retorno = Post("/ManagerAPIWeb/nfce/cancela", net::EncodeQueryValue("chavenota=" + chaveAcesso));
  VerificaRetorno(retorno);
  const std::vector<std::string> c = Campos(retorno);
  protocolo_ = c[0];
  stat_ = c.size() > 1 ? c[1] : "";
  size_t pos = retorno.find(delimitador_);
  pos = retorno.find(delimitador_, pos + delimitador_.size());
  descricao_ = pos == std::string::npos ? "" : retorno.substr(pos);
  TRetornoManager result;
  if (stat_ == "07000") {
    result.situacao = "C";
    result.descricaoRetorno = descricao_;
  } else {
    result.situacao = "";
    result.descricaoRetorno = "\r Problema ao Cancelar CFe pelo SAT. \r" + stat_ + ": " + descricao_;
  }
  return result;
}

std::string TSAT::ImprimirCFE(const std::string& chaveAcesso) {
  if (formaImpressao_ == "E") {
    std::string caminho = "/ManagerAPIWeb/nfce/imprime?ChaveNota=" + chaveAcesso + "&Url=0&ModoImpressao=impressora";
    if (!impressora_.empty()) caminho += "&Impressora=" + net::EncodeQueryValue(impressora_);
    return Get(caminho + "&quantidade=1");
  }
  return Get("/ManagerAPIWeb/nfce/imprime?ChaveNota=" + chaveAcesso + "&Url=1&ModoImpressao=PDF");
}
