#include "freight/MultiCTe.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "foundation/U_RegraImpostoEntrada.h"
#include "freight/clients/NamespacesWCF.h"
#include "freight/clients/WSCTe.h"
#include "freight/clients/WSMDFe.h"
#include "freight/clients/WSNFe.h"
#include "platform/db/FormatFloat.h"
#include "xmlbinding/procCTe_v200.h"
#include "platform/db/Query.h"

namespace freight {

namespace WSC = clients::WSCargas;
namespace En = clients::Enumeradores;

namespace {

const char* const kSeparador = " ";

// Two-decimal text of a number as the platform reads it.
net::contract::Decimal Dec(const db::Field& f, int escala = 4) {
  return net::contract::Decimal::FromValue(f.IsNull() ? 0.0 : f.AsFloat(), escala);
}

std::string Inteiro(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }

bool ApagaSe(std::string& texto, const std::string& de, const std::string& para) {
  bool mudou = false;
  for (std::string::size_type p = 0; (p = texto.find(de, p)) != std::string::npos; p += para.size()) {
    texto.replace(p, de.size(), para);
    mudou = true;
  }
  return mudou;
}

// The reply rule of each operation.
bool Aceita(int codigo, int minimo) { return codigo >= minimo && codigo <= 299; }

// Runs the writes in one transaction (the caller's, when one is open).
template <class F>
void EmTransacao(db::Database& base, F&& escreve) {
  const bool propria = !base.InTransaction();
  if (propria) base.StartTransaction();
  try {
    escreve();
    if (propria) base.Commit();
  } catch (...) {
    if (propria) base.Rollback();
    throw;
  }
}

}  // namespace

// One invoice row of the load list as the send reads it.
class NotaEnvio {
public:
  double idNotaFiscal = 0, numero = 0, sequencialPedido = 0, integrado = 0, totalNaoIntegrado = 0;
  std::string situacao, situacaoNota;
  db::Value pesoBruto, pesoLiquido;
  std::string nomeDest, cnpjDest, logradouroDest, numeroDest, bairroDest, cepDest, municipioDest, ieDest, tipoDest;
  double municipioIbgeDest = 0, ordemEntrega = 0, totalKm = 0;
  std::string nomeMotorista, cpfMotorista;
  // the order's platform item
  double protocoloPedido = 0, protocoloCarga = 0, cteNumero = 0, codigoEmpresa = 0;
  db::Value valorTotal;  // the outgoing invoice's total, as stored
  std::string cteSerie, cteChave, cteSituacao;
  db::Value cteEmissao;
};

std::string NomeSituacaoCarga(WSC::SituacaoCarga s) {
  static const char* const nomes[] = {"NaLogistica",      "Nova",       "CalculoFrete",    "AgTransportador",
                                      "AgNFe",            "PendeciaDocumentos", "AgImpressaoDocumentos",
                                      "ProntoTransporte", "EmTransporte", "LiberadoPagamento", "Encerrada",
                                      "Cancelada",        "AgIntegracao", "EmTransbordo",    "Anulada",
                                      "Todas",            "PermiteCTeManual"};
  const int i = static_cast<int>(s);
  return i >= 0 && i < static_cast<int>(std::size(nomes)) ? nomes[i] : std::string();
}

MultiCTe::MultiCTe(db::Database& base, double sequencialRomaneio) : base_(base), romaneio_(sequencialRomaneio) {}

bool MultiCTe::CarregaCabecalho() {
  db::Query q(&base_);
  q.SQL().SetText(
      "SELECT R.CODIGO_EMPRESA, R.SEQUENCIAL_TRANSPORTADORA FROM TALVO_VEN.ROMANEIO R "
      "WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
  q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio_);
  q.Open();
  if (q.Eof()) return false;
  empresa_ = q.FieldByName("CODIGO_EMPRESA").AsFloat();
  transportadora_ = q.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat();
  db::Query a(&base_);
  a.SQL().SetText(
      "SELECT P.CODIGO_FILIAL_INTEG_MULTI_CTE, P.ID_INTEGRACAO_API_MULTI_CTE, A.NOME, A.URL, A.TOKEN "
      "FROM TALVO_VEN.PARAMETROS P LEFT JOIN TALVO_MAT.INTEGRACAO_API A "
      "ON A.ID_INTEGRACAO_API = P.ID_INTEGRACAO_API_MULTI_CTE WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
  a.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa_);
  a.Open();
  api_ = {};
  if (!a.Eof()) {
    api_.codigoFilial = a.FieldByName("CODIGO_FILIAL_INTEG_MULTI_CTE").AsFloat();
    api_.idIntegracaoApi = a.FieldByName("ID_INTEGRACAO_API_MULTI_CTE").AsFloat();
    api_.nome = a.FieldByName("NOME").AsString();
    api_.url = a.FieldByName("URL").AsString();
    api_.token = a.FieldByName("TOKEN").AsString();
  }
  return true;
}

std::string MultiCTe::UrlServico(int servico) const {
  static const char* const arquivos[] = {"Cargas.svc", "NFe.svc", "CTe.svc", "MDFe.svc"};
  return api_.url + "/" + arquivos[servico];
}

std::shared_ptr<net::SoapClient> MultiCTe::CriaTransporte() {
  auto t = std::make_shared<net::SoapClient>(net::SoapSettings{});
  t->settings().caFile = caFile;
  t->settings().totalTimeoutMs = 120000;
  const std::string token = api_.token;
  t->writeHeaders = [token](pugi::xml_node header) {
    auto e = header.append_child("SOAP-ENV:Token");
    e.text().set(token.c_str());
  };
  t->beforeSend = [this](std::string& pedido) {
    ApagaSe(pedido, "<SOAP-ENV:Token>", "<Token xmlns=\"Token\">");
    ApagaSe(pedido, "</SOAP-ENV:Token>", "</Token>");
    ApagaSe(pedido, "<Produto>",
            "<Produto xmlns=\"" + clients::NamespaceContrato("Dominio.ObjetosDeValor.Embarcador.Pedido") + "\">");
    ApagaSe(pedido, "<Motorista>",
            "<Motorista xmlns=\"" + clients::NamespaceContrato("Dominio.ObjetosDeValor.Embarcador.Carga") + "\">");
    request_ = pedido;
  };
  t->afterReceive = [this](const std::string& resposta) { response_ = resposta; };
  return t;
}

// The token never leaves the screen: the logged request carries a mask.
std::string MultiCTe::Mascara(std::string texto) const {
  if (!api_.token.empty()) ApagaSe(texto, api_.token, "********");
  return texto;
}

void MultiCTe::GravaLogIntegracao(const std::string& recurso, const std::string& chave, bool pendente,
                                  const std::string& mensagem, const std::string& identificador) {
  try {
    auto& s = base_.Session();
    const db::Value rec = s.QueryValue(
        "SELECT MAX(ID_INTEGRACAO_RECURSO) FROM TALVO_MAT.INTEGRACAO_RECURSO "
        "WHERE ID_INTEGRACAO_API = :api AND UPPER(NOME_RECURSO) = UPPER(:nome)",
        {{"api", api_.idIntegracaoApi}, {"nome", recurso}});
    if (rec.IsNull() || rec.AsFloat() <= 0)
      throw ErroMultiCTe("Não foi possível gerar log do recurso:" + recurso +
                         ". Verifique se está cadastrado no Console de Integração.");
    const std::string situacao = pendente ? "Integração Pendente" : "Integração Concluída";
    const std::string retorno = response_.empty() ? " " : response_;
    const std::string envio = request_.empty() ? " " : Mascara(request_);
    const db::Params p = {{"rec", rec},         {"chave", chave},       {"ident", identificador},
                          {"sit", situacao},    {"ret", retorno},       {"msg", mensagem},
                          {"resolve", pendente ? 1 : 0}, {"envio", envio}};
    const int n = s.ExecuteWith(
        "UPDATE TALVO_MAT.INTEGRACAO_LOG SET TIMESTAMP_LOG = SYSDATE, IDENTIFICADOR = :ident, SITUACAO = :sit, "
        "JSON_RETORNO = :ret, MENSAGEM_RETORNO = :msg, RESOLVE_INTEGRACAO = :resolve, JSON_ENVIO = :envio "
        "WHERE CHAVE = :chave AND ID_INTEGRACAO_RECURSO = :rec AND RESOLVE_INTEGRACAO = 1",
        p);
    if (n == 0)
      s.ExecuteWith(
          "INSERT INTO TALVO_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG, "
          "IDENTIFICADOR, SITUACAO, JSON_RETORNO, MENSAGEM_RETORNO, RESOLVE_INTEGRACAO, JSON_ENVIO, CHAVE, "
          "DATA_CRIACAO_LOG) VALUES (TALVO_MAT.SQ_INTEGRACAO_LOG.NEXTVAL, :rec, SYSDATE, :ident, :sit, :ret, :msg, "
          ":resolve, :envio, :chave, TRUNC(SYSDATE))",
          p);
  } catch (const std::exception& e) {
    Log(kSeparador);
    Log(std::string("Erro na Geração do Log. (\n") + e.what() + "\n)", kCorErro);
  }
}

void MultiCTe::GravaLogErroMultiCTE(double protocoloPedido, const std::string& mensagem) {
  base_.Session().ExecuteWith(
      "UPDATE TALVO_VEN.ITEM_MULTICTE SET CTE_LOG_ERROS = :m WHERE PROTOCOLO_INTEGRACAO = :p",
      {{"m", mensagem.empty() ? db::Value() : db::Value(mensagem)}, {"p", protocoloPedido}});
}

double MultiCTe::ProtocoloCarga() {
  const db::Value v = base_.Session().QueryValue(
      "SELECT MAX(PROTOCOLO_INTEGRACAO) FROM TALVO_VEN.ROMANEIO_MULTICTE "
      "WHERE SEQUENCIAL_ROMANEIO = :r AND NVL(SITUACAO_CANCELAMENTO, 'X') <> 'C'",
      {{"r", romaneio_}});
  return v.IsNull() ? 0 : v.AsFloat();
}

void MultiCTe::ValidaConfiguracaoApi() {
  Log("Iniciando Validação das configurações da API.");
  if (!(api_.idIntegracaoApi > 0))
    throw ErroMultiCTe("Processo abortado! É necessário configurar a API de Integração Multi CTe.");
  if (!(api_.codigoFilial > 0))
    throw ErroMultiCTe("Processo abortado! É necessário configurar o Código Filial da Integração Multi CTe.");
  if (api_.token.empty())
    throw ErroMultiCTe("Processo abortado! É necessário configurar o Token de Integração Multi CTe na API " +
                       api_.nome + ".");
  Log("Validação das configurações da API concluído.", kCorSucesso);
}

namespace {

// The invoice rows of the load list (the grid's query, the columns the send reads).
const char* const kNotasFiscais = R"(
SELECT NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO, NF.SITUACAO,
       SUBSTR(TALVO_NFE.DESCRICAO_SITUACAO(NF.SITUACAO), 1, 100) SITUACAO_NOTA,
       NF.PESO_BRUTO, NF.PESO_LIQUIDO, NF.NOME_DEST, NF.CNPJ_CPF_DEST, TRIM(NF.LOGRADOURO_DEST) LOGRADOURO_DEST,
       NF.NUMERO_DEST, NF.BAIRRO_DEST, NF.CEP_DEST, NF.CODIGO_MUNICIPIO_DEST, NF.MUNICIPIO_DEST,
       NF.INSCRICAO_ESTADUAL_DEST, ENT.TIPO_ENTIDADE TIPO_DEST,
       PED.SEQUENCIAL_PEDIDO, NVL(PED.ORDEM_CARREGAMENTO, 0) ORDEM_CARREGAMENTO,
       CASE WHEN ABS(NVL(T.KM_FINAL, 0) - NVL(T.KM_INICIAL, 0)) = 0 THEN NVL(SE.DISTANCIA_KM, 0)
            ELSE ABS(NVL(T.KM_FINAL, 0) - NVL(T.KM_INICIAL, 0)) END TOTAL_KM,
       EM.NOME NOME_MOTORISTA, EM.CPF_CNPJ CPF_MOTORISTA,
       NVL(MC.INTEGRADO, 0) INTEGRADO, MC.PROTOCOLO_INTEGRACAO, MC.PROTOCOLO_INTEGRACAO_CARGA,
       MC.CTE_NUMERO, MC.CTE_SERIE, MC.CTE_CHAVE_ACESSO, MC.CTE_DATA_EMISSAO, MC.CTE_SITUACAO,
       NF.VALOR_TOTAL, NF.CODIGO_EMPRESA
  FROM TALVO_VEN.ROMANEIO T
  JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_ROMANEIO = T.SEQUENCIAL_ROMANEIO
  JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
  JOIN TALVO_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = NVL(N.SQ_PEDIDO_REMESSA_CONTA_ORDEM, N.SEQUENCIAL_PEDIDO)
  LEFT JOIN TALVO_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = NF.ID_ENTIDADE_DEST
  LEFT JOIN TALVO_VEN.SETOR_ENTREGA SE ON SE.ID_SETOR_ENTREGA = T.ID_SETOR_ENTREGA
  LEFT JOIN TALVO_RH.FUNCIONARIO FU ON FU.ID_FUNCIONARIO = T.CODIGO_MOTORISTA
  LEFT JOIN TALVO_VEN.ENTIDADE EM ON EM.ID_ENTIDADE = FU.ID_ENTIDADE
  LEFT JOIN TALVO_VEN.ITEM_MULTICTE MC ON MC.SEQUENCIAL_ROMANEIO = T.SEQUENCIAL_ROMANEIO
        AND MC.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO
        AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.ROMANEIO_MULTICTE RC
                         WHERE RC.SEQUENCIAL_ROMANEIO = T.SEQUENCIAL_ROMANEIO
                           AND RC.PROTOCOLO_INTEGRACAO = MC.PROTOCOLO_INTEGRACAO_CARGA
                           AND RC.SITUACAO_CANCELAMENTO = 'C')
 WHERE T.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND (NVL(PED.REENTREGA, 0) = 0
        OR EXISTS (SELECT 1 FROM TALVO_VEN.CONTROLE_PEDIDO_ENTREGAS CE
                    WHERE CE.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO AND CE.SITUACAO = 'F'
                      AND CE.SEQUENCIAL_ROMANEIO = T.SEQUENCIAL_ROMANEIO))
 ORDER BY NF.NUMERO_DOCUMENTO)";

std::vector<NotaEnvio> LeNotas(db::Database& base, double romaneio) {
  db::Query q(&base);
  q.SQL().SetText(kNotasFiscais);
  q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
  q.Open();
  std::vector<NotaEnvio> notas;
  std::vector<double> pedidos;
  for (q.First(); !q.Eof(); q.Next()) {
    NotaEnvio n;
    n.idNotaFiscal = q.FieldByName("ID_NOTA_FISCAL").AsFloat();
    n.numero = q.FieldByName("NUMERO_DOCUMENTO").AsFloat();
    n.situacao = q.FieldByName("SITUACAO").AsString();
    n.situacaoNota = q.FieldByName("SITUACAO_NOTA").AsString();
    n.pesoBruto = q.FieldByName("PESO_BRUTO").Value();
    n.pesoLiquido = q.FieldByName("PESO_LIQUIDO").Value();
    n.nomeDest = q.FieldByName("NOME_DEST").AsString();
    n.cnpjDest = q.FieldByName("CNPJ_CPF_DEST").AsString();
    n.logradouroDest = q.FieldByName("LOGRADOURO_DEST").AsString();
    n.numeroDest = q.FieldByName("NUMERO_DEST").AsString();
    n.bairroDest = q.FieldByName("BAIRRO_DEST").AsString();
    n.cepDest = q.FieldByName("CEP_DEST").AsString();
    n.municipioDest = q.FieldByName("MUNICIPIO_DEST").AsString();
    n.municipioIbgeDest = q.FieldByName("CODIGO_MUNICIPIO_DEST").AsFloat();
    n.ieDest = q.FieldByName("INSCRICAO_ESTADUAL_DEST").AsString();
    n.tipoDest = q.FieldByName("TIPO_DEST").AsString();
    n.sequencialPedido = q.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
    n.ordemEntrega = q.FieldByName("ORDEM_CARREGAMENTO").AsFloat();  // made the delivery order below
    n.totalKm = q.FieldByName("TOTAL_KM").AsFloat();
    n.nomeMotorista = q.FieldByName("NOME_MOTORISTA").AsString();
    n.cpfMotorista = q.FieldByName("CPF_MOTORISTA").AsString();
    n.integrado = q.FieldByName("INTEGRADO").AsFloat();
    n.protocoloPedido = q.FieldByName("PROTOCOLO_INTEGRACAO").AsFloat();
    n.protocoloCarga = q.FieldByName("PROTOCOLO_INTEGRACAO_CARGA").AsFloat();
    n.cteNumero = q.FieldByName("CTE_NUMERO").AsFloat();
    n.cteSerie = q.FieldByName("CTE_SERIE").AsString();
    n.cteChave = q.FieldByName("CTE_CHAVE_ACESSO").AsString();
    n.cteEmissao = q.FieldByName("CTE_DATA_EMISSAO").Value();
    n.cteSituacao = q.FieldByName("CTE_SITUACAO").AsString();
    n.valorTotal = q.FieldByName("VALOR_TOTAL").Value();
    n.codigoEmpresa = q.FieldByName("CODIGO_EMPRESA").AsFloat();
    if (std::find(pedidos.begin(), pedidos.end(), n.sequencialPedido) == pedidos.end())
      pedidos.push_back(n.sequencialPedido);
    notas.push_back(std::move(n));
  }
  double integrados = 0;
  for (const auto& n : notas) integrados += n.integrado;
  for (auto& n : notas) {
    n.ordemEntrega = static_cast<double>(pedidos.size()) - n.ordemEntrega + 1;
    n.totalNaoIntegrado = static_cast<double>(notas.size()) - integrados;
  }
  return notas;
}

}  // namespace

void MultiCTe::ValidaSituacaoNotas() {
  Log("Realizando validação da situação das NFe(s).");
  for (const auto& n : LeNotas(base_, romaneio_))
    if (n.situacao == "P" || n.situacao == "V" || n.situacao == "I" || n.situacao == "D")
      throw ErroMultiCTe("Existe(m) Nota(s) com a situação \"" + n.situacaoNota +
                         "\". Para o envio do Multi CTe todas as notas deverão estar com a situação \"Autorizada\".");
  Log("Validação da situação das NFe(s) concluída.", kCorSucesso);
}

void MultiCTe::Envia(bool reenvio) {
  const std::string envio = reenvio ? "reenvio" : "envio";
  try {
    if (!CarregaCabecalho()) throw ErroMultiCTe("Romaneio não encontrado.");
    ValidaConfiguracaoApi();
    Log("Iniciando o Envio da Carga.");
    ValidaSituacaoNotas();
    const auto notas = LeNotas(base_, romaneio_);
    // Only the invoices that go (authorised or transmitted) count down, so the
    // last of them closes the load on the platform.
    double restante = 0;
    for (const auto& n : notas)
      if ((n.situacao == "A" || n.situacao == "T") && n.integrado == 0) ++restante;
    for (const auto& n : notas) {
      if (n.situacao != "A" && n.situacao != "T") continue;
      if (n.integrado == 0 || reenvio) EnviaNota(n, reenvio, restante == 1);
      --restante;
    }
  } catch (const std::exception& e) {
    Log(kSeparador);
    Log("Erro no " + envio + " da Carga. (\n" + e.what() + ")", kCorErro);
  }
  const double protocolo = ProtocoloCarga();
  if (protocolo > 0) AtualizaSituacaoCarga(protocolo);
}

namespace {

WSC::Pessoa2 Destinatario(const NotaEnvio& n) {
  WSC::Pessoa2 p;
  p.CPFCNPJ(n.cnpjDest);
  p.CodigoAtividade(3);
  WSC::Endereco2 e;
  e.Bairro(n.bairroDest);
  e.CEP(n.cepDest);
  WSC::Localidade2 c;
  c.Descricao(n.municipioDest);
  c.IBGE(static_cast<int>(n.municipioIbgeDest));
  e.Cidade(std::move(c));
  e.InscricaoEstadual(n.ieDest);
  e.Logradouro(n.logradouroDest);
  e.Numero(n.numeroDest);
  p.Endereco(std::move(e));
  p.NumeroCartaoCIOT("0");
  p.RGIE(n.ieDest);
  p.RazaoSocial(n.nomeDest);
  const char tipo = n.tipoDest.empty() ? ' ' : n.tipoDest[0];
  p.TipoPessoa(tipo == 'F' ? En::TipoPessoa::Fisica : En::TipoPessoa::Juridica);
  p.ClienteExterior(tipo != 'F' && tipo != 'J');
  return p;
}

}  // namespace

void MultiCTe::EnviaNota(const NotaEnvio& n, bool reenvio, bool fechar) {
  const std::string numero = Inteiro(n.numero);
  auto cargas = WSC::GetICargas(false, UrlServico(0), CriaTransporte());
  Log("Preparando o " + std::string(reenvio ? "reenvio" : "envio") + " da NFe: " + numero);

  WSC::CargaIntegracao2 carga;
  try {
    carga.Destinatario(Destinatario(n));
  } catch (const std::exception& e) {
    throw ErroMultiCTe(std::string("Erro na geração do Destinatário. (\n") + e.what() + ")");
  }
  WSC::Filial4 filial;
  filial.CodigoIntegracao(Inteiro(api_.codigoFilial));
  carga.Filial(std::move(filial));
  if (!n.nomeMotorista.empty()) {
    WSC::Motorista6 m;
    m.CPF(n.cpfMotorista);
    std::vector<WSC::Motorista6> ms;
    ms.push_back(std::move(m));
    carga.Motoristas(std::move(ms));
  }
  carga.NumeroCarga(Inteiro(romaneio_));
  carga.NumeroPedidoEmbarcador(Inteiro(n.sequencialPedido));
  carga.PesoBruto(net::contract::Decimal::FromValue(n.pesoBruto.IsNull() ? 0.0 : n.pesoBruto.AsFloat(), 4));
  carga.PesoLiquido(net::contract::Decimal::FromValue(n.pesoLiquido.IsNull() ? 0.0 : n.pesoLiquido.AsFloat(), 4));
  carga.TipoPagamento(En::TipoPagamento::Pago);
  carga.TipoTomador(En::TipoTomador::Remetente);

  // The sender: the company.
  try {
    db::Query r(&base_);
    r.SQL().SetText(
        "SELECT E.CGC CNPJ_CPF, E.ENDERECO, E.NUMERO, E.BAIRRO, E.CIDADE, E.CEP, CD.CODIGO_MUNICIPIO_IBGE, "
        "E.NOME_FANTASIA, E.RAZAO_SOCIAL, E.INSCRICAO_ESTADUAL FROM TALVO_FIS.EMPRESA E "
        "LEFT JOIN TALVO_FIN.CEP C ON C.CEP = E.CEP LEFT JOIN TALVO_FIN.CIDADE CD ON CD.ID_CIDADE = C.CODIGO_CIDADE "
        "WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    r.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa_);
    r.Open();
    WSC::Pessoa2 p;
    WSC::Endereco2 e;
    e.Bairro(r.FieldByName("BAIRRO").AsString());
    e.CEP(r.FieldByName("CEP").AsString());
    WSC::Localidade2 c;
    c.Descricao(r.FieldByName("CIDADE").AsString());
    c.IBGE(static_cast<int>(r.FieldByName("CODIGO_MUNICIPIO_IBGE").AsInteger()));
    e.Cidade(std::move(c));
    e.InscricaoEstadual(r.FieldByName("INSCRICAO_ESTADUAL").AsString());
    e.Logradouro(r.FieldByName("ENDERECO").AsString());
    e.Numero(r.FieldByName("NUMERO").AsString());
    p.Endereco(std::move(e));
    p.AtualizarEnderecoPessoa(true);
    p.CPFCNPJ(r.FieldByName("CNPJ_CPF").AsString());
    p.CodigoAtividade(2);
    p.NumeroCartaoCIOT("0");
    p.RGIE(r.FieldByName("INSCRICAO_ESTADUAL").AsString());
    p.RazaoSocial(r.FieldByName("RAZAO_SOCIAL").AsString());
    p.NomeFantasia(r.FieldByName("NOME_FANTASIA").AsString());
    p.TipoPessoa(En::TipoPessoa::Juridica);
    carga.Remetente(std::move(p));
  } catch (const std::exception& e) {
    throw ErroMultiCTe(std::string("Erro na geração do Remetente. (\n") + e.what() + ")");
  }
  carga.OrdemEntrega(static_cast<int>(n.ordemEntrega));
  carga.Distancia(net::contract::Decimal::FromValue(n.totalKm, 2));

  // The invoice's products.
  db::Query itens(&base_);
  itens.SQL().SetText(
      "SELECT I.CODIGO_PRODUTO, I.DESCRICAO, I.QUANTIDADE, I.UNIDADE, I.VALOR_UNITARIO, "
      "P.PESO_LIQUIDO, P.PESO_BRUTO FROM TALVO_NFE.ITEM_NOTA_FISCAL I "
      "LEFT JOIN TALVO_VEN.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO "
      "WHERE I.ID_NOTA_FISCAL = :id_nota_fiscal ORDER BY I.NUMERO_ITEM");
  itens.ParamByName("id_nota_fiscal").SetAsFloat(n.idNotaFiscal);
  itens.Open();
  std::vector<WSC::Produto3> produtos;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    WSC::Produto3 p;
    p.CodigoProduto(itens.FieldByName("CODIGO_PRODUTO").AsString());
    p.DescricaoProduto(itens.FieldByName("DESCRICAO").AsString());
    p.Altura(net::contract::Decimal::FromScaled(0, 0));
    p.Largura(net::contract::Decimal::FromScaled(0, 0));
    p.MetroCubito(net::contract::Decimal::FromScaled(0, 0));
    p.PesoLiquidoUnitario(Dec(itens.FieldByName("PESO_LIQUIDO")));
    p.PesoUnitario(Dec(itens.FieldByName("PESO_BRUTO")));
    p.Quantidade(Dec(itens.FieldByName("QUANTIDADE")));
    p.UnidadeMedida(itens.FieldByName("UNIDADE").AsString());
    p.ValorUnitario(Dec(itens.FieldByName("VALOR_UNITARIO"), 10));
    p.ProdutoLotes({});
    produtos.push_back(std::move(p));
  }
  carga.Produtos(std::move(produtos));

  // The operation type of the load list.
  {
    db::Query t(&base_);
    t.SQL().SetText(
        "SELECT TOP.CODIGO_INTEGRACAO_MULTICTE, TOP.DESCRICAO, CASE WHEN R.TIPO_TRANSPORTE = 'PR' THEN 0 ELSE 1 END "
        "TIPO_TRANSPORTE FROM TALVO_VEN.ROMANEIO R LEFT JOIN TALVO_VEN.TIPO_OPERACAO_TRANSP TOP "
        "ON TOP.ID_TIPO_OPERACAO_TRANSP = R.ID_TIPO_OPERACAO_TRANSP WHERE R.SEQUENCIAL_ROMANEIO = :r");
    t.ParamByName("r").SetAsFloat(romaneio_);
    t.Open();
    WSC::TipoOperacao2 op;
    op.CodigoIntegracao(t.FieldByName("CODIGO_INTEGRACAO_MULTICTE").AsString());
    op.Descricao(t.FieldByName("DESCRICAO").AsString());
    carga.TipoOperacao(std::move(op));
    WSC::TipoCargaEmbarcador2 tc;
    tc.CodigoIntegracao("3");
    tc.Descricao("MISTA");
    carga.TipoCargaEmbarcador(std::move(tc));

    // The carrier.
    try {
      db::Query tr(&base_);
      tr.SQL().SetText(
          "SELECT TR.CGC CNPJ_CPF, TR.ENDERECO, TR.NUMERO, TR.BAIRRO, TR.CIDADE, TR.CEP, TR.RNTRC, "
          "NVL(TR.LIBERACAO_PAGAMENTO, 0) LIBERACAO_PAGAMENTO, CD.CODIGO_MUNICIPIO_IBGE, E.FANTASIA NOME_FANTASIA, "
          "TR.RAZAO_SOCIAL, TR.INSCRICAO_ESTADUAL FROM TALVO_VEN.TRANSPORTADORA TR "
          "JOIN TALVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = TR.ID_ENTIDADE "
          "LEFT JOIN TALVO_FIN.CEP C ON C.CEP = E.CEP LEFT JOIN TALVO_FIN.CIDADE CD ON CD.ID_CIDADE = C.CODIGO_CIDADE "
          "WHERE TR.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA");
      tr.ParamByName("SEQUENCIAL_TRANSPORTADORA").SetAsFloat(transportadora_);
      tr.Open();
      if (tr.Eof()) throw ErroMultiCTe("Transportadora não informada ou não localizada.");
      WSC::Empresa3 emp;
      WSC::Endereco2 e;
      WSC::Localidade2 c;
      c.Descricao(tr.FieldByName("CIDADE").AsString());
      c.IBGE(static_cast<int>(tr.FieldByName("CODIGO_MUNICIPIO_IBGE").AsInteger()));
      e.Cidade(std::move(c));
      e.Bairro(tr.FieldByName("BAIRRO").AsString());
      e.CEP(tr.FieldByName("CEP").AsString());
      e.InscricaoEstadual(tr.FieldByName("INSCRICAO_ESTADUAL").AsString());
      e.Logradouro(tr.FieldByName("ENDERECO").AsString());
      e.Numero(tr.FieldByName("NUMERO").AsString());
      emp.Endereco(std::move(e));
      emp.CNPJ(tr.FieldByName("CNPJ_CPF").AsString());
      emp.LiberacaoParaPagamentoAutomatico(tr.FieldByName("LIBERACAO_PAGAMENTO").AsFloat() == 1);
      emp.NomeFantasia(tr.FieldByName("NOME_FANTASIA").AsString());
      emp.RNTRC(tr.FieldByName("RNTRC").AsString());
      emp.RazaoSocial(tr.FieldByName("RAZAO_SOCIAL").AsString());
      carga.TransportadoraEmitente(std::move(emp));
    } catch (const std::exception& e) {
      throw ErroMultiCTe(std::string("Erro na geração do Transportadora. (\n") + e.what() + ")");
    }

    // The truck and its trailers.
    const int propriedade = static_cast<int>(t.FieldByName("TIPO_TRANSPORTE").AsInteger());
    try {
      db::Query v(&base_);
      v.SQL().SetText(R"(
SELECT * FROM (
SELECT 1 ORDEM, 0 TIPO_VEICULO, REPLACE(REPLACE(R.PLACA_VEICULO, ' ', ''), '-', '') PLACA_VEICULO, 4 TIPO_MODELO,
       E.TIPO_RODADO, E.TIPO_CARROCERIA, E.RNTRC, E.CAPACIDADE_CARGA, NVL(E.UF_PLACA, R.UF_PLACA) UF_PLACA, E.RENAVAM,
       TF.CODIGO_TIPO CODIGO_MODELO, TF.DESCRICAO DESCRICAO_MODELO
  FROM TALVO_VEN.ROMANEIO R
  LEFT JOIN TALVO_FRO.EQUIPAMENTO E ON REPLACE(REPLACE(E.NUMERO_PLACA, ' ', ''), '-', '') = REPLACE(REPLACE(R.PLACA_VEICULO, ' ', ''), '-', '')
  LEFT JOIN TALVO_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = E.CODIGO_TIPO
 WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
UNION ALL
SELECT 2, 1, REPLACE(REPLACE(R.PLACA_CARRETA, ' ', ''), '-', ''), 3,
       E.TIPO_RODADO, E.TIPO_CARROCERIA, E.RNTRC, E.CAPACIDADE_CARGA, E.UF_PLACA, E.RENAVAM, TF.CODIGO_TIPO, TF.DESCRICAO
  FROM TALVO_VEN.ROMANEIO R
  LEFT JOIN TALVO_FRO.EQUIPAMENTO E ON REPLACE(REPLACE(E.NUMERO_PLACA, ' ', ''), '-', '') = REPLACE(REPLACE(R.PLACA_CARRETA, ' ', ''), '-', '')
  LEFT JOIN TALVO_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = E.CODIGO_TIPO
 WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
UNION ALL
SELECT 3, 1, REPLACE(REPLACE(E.NUMERO_PLACA, ' ', ''), '-', ''), 3,
       E.TIPO_RODADO, E.TIPO_CARROCERIA, E.RNTRC, E.CAPACIDADE_CARGA, E.UF_PLACA, E.RENAVAM, TF.CODIGO_TIPO, TF.DESCRICAO
  FROM TALVO_VEN.ROMANEIO R
  LEFT JOIN TALVO_FRO.EQUIPAMENTO E ON REPLACE(REPLACE(E.NUMERO_PLACA, ' ', ''), '-', '') = REPLACE(REPLACE(R.PLACA_CARRETA2, ' ', ''), '-', '')
  LEFT JOIN TALVO_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = E.CODIGO_TIPO
 WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
) V WHERE V.PLACA_VEICULO IS NOT NULL ORDER BY V.ORDEM)");
      v.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio_);
      v.Open();
      auto rodado = [](const std::string& s) {
        static const char* const c[] = {"01", "02", "03", "04", "05", "06"};
        for (int i = 0; i < 6; ++i)
          if (s == c[i]) return i + 1;
        return 0;
      };
      auto carroceria = [](const std::string& s) {
        if (s == "01") return 1;
        if (s == "02") return 2;
        if (s == "03") return 3;
        if (s == "04") return 4;
        if (s == "05") return 6;
        return 0;
      };
      std::optional<WSC::Veiculo4> tracao;
      std::vector<WSC::Veiculo4> reboques;
      WSC::ModeloVeicular2 modeloTracao;
      for (v.First(); !v.Eof(); v.Next()) {
        WSC::Veiculo4 vei;
        vei.Ativo(true);
        vei.TipoVeiculo(static_cast<En::TipoVeiculo>(v.FieldByName("TIPO_VEICULO").AsInteger()));
        vei.TipoRodado(static_cast<En::TipoRodado>(rodado(v.FieldByName("TIPO_RODADO").AsString())));
        vei.TipoCarroceria(static_cast<En::TipoCarroceria>(carroceria(v.FieldByName("TIPO_CARROCERIA").AsString())));
        vei.TipoPropriedadeVeiculo(static_cast<En::TipoPropriedadeVeiculo>(propriedade));
        vei.Placa(v.FieldByName("PLACA_VEICULO").AsString());
        vei.Renavam(v.FieldByName("RENAVAM").AsString());
        vei.RNTC(v.FieldByName("RNTRC").AsString());
        vei.CapacidadeKG(static_cast<int>(v.FieldByName("CAPACIDADE_CARGA").AsFloat()));
        vei.UF(v.FieldByName("UF_PLACA").AsString());
        const std::string codigo = v.FieldByName("CODIGO_MODELO").AsString();
        const std::string descricao = v.FieldByName("DESCRICAO_MODELO").AsString();
        const auto tipo = static_cast<En::TipoModeloVeicularCarga>(v.FieldByName("TIPO_MODELO").AsInteger());
        WSC::ModeloVeicular2 mv;
        mv.CodigoIntegracao(codigo);
        mv.Descricao(descricao);
        mv.TipoModeloVeicular(tipo);
        vei.ModeloVeicular(std::move(mv));
        if (v.FieldByName("ORDEM").AsInteger() == 1) {
          tracao = std::move(vei);
          modeloTracao.CodigoIntegracao(codigo);
          modeloTracao.Descricao(descricao);
          modeloTracao.TipoModeloVeicular(tipo);
        } else {
          // With trailers the truck carries the model of the last trailer.
          modeloTracao.CodigoIntegracao(codigo);
          modeloTracao.Descricao(descricao);
          modeloTracao.TipoModeloVeicular(tipo);
          reboques.push_back(std::move(vei));
        }
      }
      if (tracao) {
        const std::string codigoModelo = modeloTracao.CodigoIntegracao();
        tracao->ModeloVeicular(std::move(modeloTracao));
        tracao->Reboques(std::move(reboques));
        carga.Veiculo(std::move(*tracao));
        WSC::ModeloVeicular2 modeloCarga;
        modeloCarga.CodigoIntegracao(codigoModelo);
        carga.ModeloVeicular(std::move(modeloCarga));
      }
    } catch (const std::exception& e) {
      throw ErroMultiCTe(std::string("Erro na geração do Veiculo. (\n") + e.what() + ")");
    }
  }
  carga.FecharCargaAutomaticamente(fechar);

  const auto r = cargas->AdicionarCarga(carga);
  if (!r) throw ErroMultiCTe("Resposta vazia da plataforma.");
  const int codigo = r->CodigoMensagem();
  const std::string chave = Inteiro(n.idNotaFiscal);
  const std::string prefixo = "Adicionar Cargar: Romaneio(" + Inteiro(romaneio_) + ") Nota Fiscal (" + numero + ")";
  // Accepted only with the protocols it answers (a 500 too).
  int pedido = 0, protocoloCarga = 0;
  if (r->Objeto_Specified()) {
    try {
      const auto protocolos = r->Objeto();
      if (protocolos.protocoloIntegracaoCarga_Specified() && protocolos.protocoloIntegracaoPedido_Specified()) {
        pedido = protocolos.protocoloIntegracaoPedido();
        protocoloCarga = protocolos.protocoloIntegracaoCarga();
      }
    } catch (const std::exception&) {
      // a nil Objeto: no protocols
    }
  }
  if (!((Aceita(codigo, 200) || codigo == 500) && pedido > 0 && protocoloCarga > 0)) {
    GravaLogIntegracao("AdicionarCarga", chave, true, std::to_string(codigo) + " - " + r->Mensagem(), prefixo + " )");
    throw ErroMultiCTe("Código Retorno: " + std::to_string(codigo) + " Mensagem: " + r->Mensagem());
  }
  Log("NFe: " + numero + " adicionada a carga com sucesso!", kCorSucesso);
  Log(kSeparador);
  GravaLogIntegracao("AdicionarCarga", chave, false,
                     std::to_string(codigo) + " - " +
                         (r->Mensagem().empty() ? std::string("Integração realizada com sucesso!") : r->Mensagem()),
                     prefixo + " Protocolo Integracao (" + std::to_string(pedido) + ")");

  // The order's item and, at the last invoice, the load's protocol: both or neither.
  EmTransacao(base_, [&] {
    auto& s = base_.Session();
    const db::Value id = s.QueryValue(
        "SELECT MAX(MC.ID_ITEM_MULTICTE) FROM TALVO_VEN.ITEM_MULTICTE MC "
        "WHERE MC.SEQUENCIAL_ROMANEIO = :r AND MC.SEQUENCIAL_PEDIDO = :p "
        "AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.ROMANEIO_MULTICTE RC WHERE RC.SEQUENCIAL_ROMANEIO = "
        "MC.SEQUENCIAL_ROMANEIO "
        "AND RC.PROTOCOLO_INTEGRACAO = MC.PROTOCOLO_INTEGRACAO_CARGA AND RC.SITUACAO_CANCELAMENTO = 'C')",
        {{"r", romaneio_}, {"p", n.sequencialPedido}});
    if (id.IsNull())
      s.ExecuteWith(
          "INSERT INTO TALVO_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, INTEGRADO, "
          "PROTOCOLO_INTEGRACAO, PROTOCOLO_INTEGRACAO_CARGA) VALUES (TALVO_VEN.SQ_ITEM_MULTICTE.NEXTVAL, :r, :p, 0, "
          ":pp, "
          ":pc)",
          {{"r", romaneio_}, {"p", n.sequencialPedido}, {"pp", pedido}, {"pc", protocoloCarga}});
    else
      s.ExecuteWith(
          "UPDATE TALVO_VEN.ITEM_MULTICTE SET INTEGRADO = 0, PROTOCOLO_INTEGRACAO = :pp, PROTOCOLO_INTEGRACAO_CARGA = "
          ":pc "
          "WHERE ID_ITEM_MULTICTE = :id",
          {{"id", id}, {"pp", pedido}, {"pc", protocoloCarga}});
    if (fechar) {
      const db::Value rid = s.QueryValue(
          "SELECT MAX(ID_ROMANEIO_MULTICTE) FROM TALVO_VEN.ROMANEIO_MULTICTE "
          "WHERE SEQUENCIAL_ROMANEIO = :r AND NVL(SITUACAO_CANCELAMENTO, 'X') <> 'C'",
          {{"r", romaneio_}});
      if (rid.IsNull())
        s.ExecuteWith(
            "INSERT INTO TALVO_VEN.ROMANEIO_MULTICTE (ID_ROMANEIO_MULTICTE, SEQUENCIAL_ROMANEIO, PROTOCOLO_INTEGRACAO) "
            "VALUES (TALVO_VEN.SQ_ROMANEIO_MULTICTE.NEXTVAL, :r, :pc)",
            {{"r", romaneio_}, {"pc", protocoloCarga}});
      else
        s.ExecuteWith(
            "UPDATE TALVO_VEN.ROMANEIO_MULTICTE SET PROTOCOLO_INTEGRACAO = :pc WHERE ID_ROMANEIO_MULTICTE = :id",
            {{"id", rid}, {"pc", protocoloCarga}});
    }
  });
}

void MultiCTe::AtualizaSituacaoCarga(double protocolo) {
  try {
    auto cargas = WSC::GetICargas(false, UrlServico(0), CriaTransporte());
    WSC::Protocolos4 p;
    p.protocoloIntegracaoCarga(static_cast<int>(protocolo));
    const auto r = cargas->BuscarSituacaoCarga(p);
    if (!r || !Aceita(r->CodigoMensagem(), 0)) return;
    const auto lista = r->Objeto();
    if (lista.empty()) return;
    const std::string nome = NomeSituacaoCarga(lista.front().SituacaoCarga());
    auto& s = base_.Session();
    const db::Value rid = s.QueryValue(
        "SELECT MAX(ID_ROMANEIO_MULTICTE) FROM TALVO_VEN.ROMANEIO_MULTICTE "
        "WHERE SEQUENCIAL_ROMANEIO = :r AND NVL(SITUACAO_CANCELAMENTO, 'X') <> 'C'",
        {{"r", romaneio_}});
    if (rid.IsNull()) {
      // A cancelled load stays cancelled: no live row is made for it (the load list is sent anew).
      if (s.QueryValue("SELECT COUNT(*) FROM TALVO_VEN.ROMANEIO_MULTICTE WHERE SEQUENCIAL_ROMANEIO = :r "
                       "AND PROTOCOLO_INTEGRACAO = :p AND SITUACAO_CANCELAMENTO = 'C'",
                       {{"r", romaneio_}, {"p", protocolo}})
              .AsInteger() > 0)
        return;
      s.ExecuteWith(
          "INSERT INTO TALVO_VEN.ROMANEIO_MULTICTE (ID_ROMANEIO_MULTICTE, SEQUENCIAL_ROMANEIO, SITUACAO_CARGA_MULTICTE) "
          "VALUES (TALVO_VEN.SQ_ROMANEIO_MULTICTE.NEXTVAL, :r, :s)",
          {{"r", romaneio_}, {"s", nome}});
    } else
      s.ExecuteWith("UPDATE TALVO_VEN.ROMANEIO_MULTICTE SET SITUACAO_CARGA_MULTICTE = :s WHERE ID_ROMANEIO_MULTICTE = :id",
                    {{"id", rid}, {"s", nome}});
  } catch (...) {
  }
}

// --- resolve -----------------------------------------------------------------------

namespace WSN = clients::WSNFe;
namespace WST = clients::WSCTe;
namespace WSM = clients::WSMDFe;

std::string RetornaSituacaoCTe(En::SituacaoCTeSefaz s) {
  // Autorizada … AnuladoGerencialmente, in the enumeration's order.
  static const char letras[] = "ACGRPTCIPPRPPPPPPC";
  const int i = static_cast<int>(s);
  return i >= 0 && i < 18 ? std::string(1, letras[i]) : std::string("P");
}

std::string RetornaSituacaoMDFe(En::StatusMDFe s) {
  switch (s) {
    case En::StatusMDFe::Autorizado:
    case En::StatusMDFe::Encerrado:
      return "A";
    case En::StatusMDFe::EmDigitacao:
    case En::StatusMDFe::Rejeicao:
      return "D";
    case En::StatusMDFe::Cancelado:
      return "C";
    default:
      return "P";
  }
}

std::string Utf16LE(const std::string& utf8) {
  const QString t = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  std::string bytes;
  bytes.reserve(static_cast<size_t>(t.size()) * 2);
  for (const QChar c : t) {
    bytes += static_cast<char>(c.unicode() & 0xff);
    bytes += static_cast<char>(c.unicode() >> 8);
  }
  return bytes;
}

namespace {

// What a page of CT-e or MDF-e brings, copied out of the reply.
struct DocumentoRecebido {
  std::string chave, serie, emissao, situacao, xml, pdf;
  double numero = 0, pedido = 0;  // pedido: the first order protocol (CT-e)
};

// The date part of a date the platform writes ("dd/mm/yyyy", a time after it
// or not); empty: none.
db::Value DataDe(const std::string& texto) {
  if (texto.empty()) return db::Value();
  return std::floor(db::StrToDateTime(texto));
}

db::Blob DePdfBase64(const std::string& texto, const std::string& documento) {
  const auto r = QByteArray::fromBase64Encoding(QByteArray::fromStdString(texto),
                                                QByteArray::AbortOnBase64DecodingErrors);
  if (!r) throw ErroMultiCTe("O PDF do documento " + documento + " devolvido pela plataforma não é base64 válido.");
  return db::Blob(r.decoded.begin(), r.decoded.end());
}

std::string Mensagem(int codigo, const std::string& mensagem) {
  return std::to_string(codigo) + " - " + (mensagem.empty() ? std::string("Integração realizada com sucesso!") : mensagem);
}

ErroMultiCTe Recusa(int codigo, const std::string& mensagem) {
  return ErroMultiCTe("Código Retorno: " + std::to_string(codigo) + " Mensagem: " + mensagem);
}

// The load list's order item, leaving out the items of a cancelled load.
const char* const kItemDoPedido =
    " WHERE SEQUENCIAL_ROMANEIO = :r AND SEQUENCIAL_PEDIDO = :p AND NOT EXISTS (SELECT 1 FROM "
    "TALVO_VEN.ROMANEIO_MULTICTE RC WHERE RC.SEQUENCIAL_ROMANEIO = TALVO_VEN.ITEM_MULTICTE.SEQUENCIAL_ROMANEIO "
    "AND RC.PROTOCOLO_INTEGRACAO = TALVO_VEN.ITEM_MULTICTE.PROTOCOLO_INTEGRACAO_CARGA AND RC.SITUACAO_CANCELAMENTO = 'C')";

}  // namespace

std::string MultiCTe::SituacaoCancelamento() {
  const db::Value v = base_.Session().QueryValue(
      "SELECT MAX(SITUACAO_CANCELAMENTO) FROM TALVO_VEN.ROMANEIO_MULTICTE "
      "WHERE SEQUENCIAL_ROMANEIO = :r AND NVL(SITUACAO_CANCELAMENTO, 'X') <> 'C'",
      {{"r", romaneio_}});
  return v.IsNull() ? std::string() : v.AsString();
}

int MultiCTe::QuantidadeNotas() { return static_cast<int>(LeNotas(base_, romaneio_).size()); }

void MultiCTe::Resolve() {
  try {
    if (!CarregaCabecalho()) throw ErroMultiCTe("Romaneio não encontrado.");
    const double protocolo = ProtocoloCarga();
    if (SituacaoCancelamento() == "E") {
      ConsultaCancelamentoCarga(protocolo);
    } else {
      for (const auto& n : LeNotas(base_, romaneio_)) {
        if ((n.situacao != "A" && n.situacao != "T") || n.integrado != 0) continue;
        const std::string token = EnviaXmlNFe(n.sequencialPedido, n.idNotaFiscal);
        IntegraNotaFiscal(n.protocoloCarga, n.protocoloPedido, token, n.sequencialPedido);
      }
      BuscaCTesCarga(protocolo);
      BuscaMDFesCarga(protocolo);
    }
  } catch (const std::exception& e) {
    Log(kSeparador);
    Log(std::string("Erro ao resolver a Carga. (\n") + e.what() + "\n)", kCorErro);
  }
  // The import, then the situation in every case; a failure of the import
  // itself reaches the caller after the situation update.
  std::exception_ptr falha;
  try {
    if (importaCTes) importaCTes();
    else ImportaCTes();
  } catch (...) {
    falha = std::current_exception();
  }
  const double protocolo = ProtocoloCarga();
  if (protocolo > 0) AtualizaSituacaoCarga(protocolo);
  if (falha) std::rethrow_exception(falha);
}

std::string MultiCTe::EnviaXmlNFe(double sequencialPedido, double idNotaFiscal) {
  db::Query q(&base_);
  q.SQL().SetText("SELECT ARQUIVO_NFE, NUMERO_DOCUMENTO FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id");
  q.ParamByName("id").SetAsFloat(idNotaFiscal);
  q.Open();
  const std::string numero = q.Eof() ? std::string() : Inteiro(q.FieldByName("NUMERO_DOCUMENTO").AsFloat());
  const std::string xml = q.Eof() ? std::string() : q.FieldByName("ARQUIVO_NFE").AsString();
  if (xml.empty()) throw ErroMultiCTe("Não encontrado o Arquivo XML para a NFe: " + numero);

  auto nfe = WSN::GetINFe(false, UrlServico(1), CriaTransporte());
  const auto r = nfe->EnviarArquivoXMLNFe(net::contract::Bytes{Utf16LE(xml)});
  if (!r) throw ErroMultiCTe("Resposta vazia da plataforma.");
  const int codigo = r->CodigoMensagem();
  const std::string token = r->Objeto_Specified() ? r->Objeto() : std::string();
  const std::string chave = Inteiro(idNotaFiscal);
  const std::string identificador = "EnviarArquivoXMLNFe: Romaneio(" + Inteiro(romaneio_) + ") Nota Fiscal(" + numero + ")";
  // Accepted only with the token it answers (a 500 too).
  if (!((Aceita(codigo, 0) || codigo == 500) && !token.empty())) {
    GravaLogIntegracao("EnviarArquivoXMLNFe", chave, true, std::to_string(codigo) + " - " + r->Mensagem(), identificador);
    throw Recusa(codigo, r->Mensagem());
  }
  if (codigo == 500) return token;
  GravaLogIntegracao("EnviarArquivoXMLNFe", chave, false, Mensagem(codigo, r->Mensagem()), identificador);
  Log("Envio do XML da NFe: " + numero + " realizado com sucesso!", kCorSucesso);
  // Each token on its own order's item.
  base_.Session().ExecuteWith(std::string("UPDATE TALVO_VEN.ITEM_MULTICTE SET TOKEN_NF = :t") + kItemDoPedido,
                              {{"t", token}, {"r", romaneio_}, {"p", sequencialPedido}});
  return token;
}

void MultiCTe::IntegraNotaFiscal(double protocoloCarga, double protocoloPedido, const std::string& token,
                                 double sequencialPedido) {
  auto nfe = WSN::GetINFe(false, UrlServico(1), CriaTransporte());
  WSN::Protocolos4 protocolos;
  protocolos.protocoloIntegracaoCarga(static_cast<int>(protocoloCarga));
  protocolos.protocoloIntegracaoPedido(static_cast<int>(protocoloPedido));
  std::vector<WSN::TokenNF2> tokens(1);
  tokens[0].Token(token);
  tokens[0].TipoNotaFiscalIntegrada(En::TipoNotaFiscalIntegrada::Faturamento);
  const auto r = nfe->IntegrarNotasFiscais(protocolos, tokens);
  if (!r) throw ErroMultiCTe("Resposta vazia da plataforma.");
  const int codigo = r->CodigoMensagem();
  const std::string pedido = Inteiro(sequencialPedido);
  const std::string identificador = "IntegrarNotasFiscais: Romaneio(" + Inteiro(romaneio_) + ") Pedido(" + pedido +
                                    ") Protocolo Integracao (" + Inteiro(protocoloPedido) + ")";
  // Accepted only when the platform says the invoice is tied (a 500 too).
  const bool ligada = r->Objeto_Specified() && r->Objeto();
  if (!((Aceita(codigo, 200) || codigo == 500) && ligada)) {
    GravaLogIntegracao("IntegrarNotasFiscais", pedido, true, std::to_string(codigo) + " - " + r->Mensagem(), identificador);
    throw Recusa(codigo, r->Mensagem());
  }
  GravaLogIntegracao("IntegrarNotasFiscais", pedido, false, Mensagem(codigo, r->Mensagem()), identificador);
  Log("Token NFe integrado com sucesso!", kCorSucesso);
  base_.Session().ExecuteWith(std::string("UPDATE TALVO_VEN.ITEM_MULTICTE SET INTEGRADO = 1") + kItemDoPedido,
                              {{"r", romaneio_}, {"p", sequencialPedido}});
}

void MultiCTe::BuscaCTesCarga(double protocolo) {
  Log("Iniciando Busca de CTEs por Carga.");
  Log(kSeparador);
  const int limite = std::max(1, QuantidadeNotas());
  const std::string identificador =
      "BuscarCTesPorCarga: Romaneio(" + Inteiro(romaneio_) + ") Protocolo Integracao (" + Inteiro(protocolo) + ")";
  std::vector<DocumentoRecebido> ctes;
  std::pair<int, std::string> aceito;  // the last reply's code and message, for the log
  // Page after page, up to the total the platform counts.
  for (int inicio = 0;;) {
    auto cte = WST::GetICTe(false, UrlServico(2), CriaTransporte());
    const auto r = cte->BuscarCTesPorCarga(static_cast<int>(protocolo), En::TipoDocumentoRetorno::Todos, inicio, limite);
    if (!r) throw ErroMultiCTe("Resposta vazia da plataforma.");
    const int codigo = r->CodigoMensagem();
    aceito = {codigo, r->Mensagem()};
    if (!Aceita(codigo, 0)) {
      GravaLogIntegracao("BuscarCTesPorCarga", Inteiro(romaneio_), true, std::to_string(codigo) + " - " + r->Mensagem(),
                         identificador);
      throw Recusa(codigo, r->Mensagem());
    }
    if (!r->Objeto()) break;
    const auto pagina = r->Objeto();
    const auto itens = pagina.Itens();
    for (const auto& c : itens) {
      DocumentoRecebido d;
      d.chave = c.Chave();
      d.numero = c.Numero();
      d.serie = std::to_string(c.Serie());
      d.emissao = c.DataEmissao();
      d.situacao = RetornaSituacaoCTe(c.SituacaoCTeSefaz());
      d.xml = c.XML();
      d.pdf = c.PDF();
      const auto pedidos = c.ProtocolosDePedidos();
      d.pedido = pedidos.empty() ? 0 : pedidos.front();
      ctes.push_back(std::move(d));
    }
    inicio += static_cast<int>(itens.size());
    if (itens.empty() || inicio >= pagina.NumeroTotalDeRegistro()) break;
  }
  LimpaXMLResponse();
  GravaLogIntegracao("BuscarCTesPorCarga", Inteiro(romaneio_), false, Mensagem(aceito.first, aceito.second),
                     identificador);
  Log("Busca de CTEs por Carga realizada com sucesso!", kCorSucesso);
  Log(kSeparador);

  // Read every document first, then write them all or none.
  struct Gravacao {
    db::Params p;
  };
  std::vector<Gravacao> gravacoes;
  for (const auto& d : ctes) {
    if (d.pedido == 0) continue;  // a CT-e of no order
    gravacoes.push_back({{{"n", d.numero},
                          {"s", d.serie},
                          {"c", d.chave},
                          {"d", DataDe(d.emissao)},
                          {"l", d.situacao},
                          {"x", d.xml},
                          {"f", DePdfBase64(d.pdf, "CTe " + Inteiro(d.numero))},
                          {"pp", d.pedido}}});
  }
  EmTransacao(base_, [&] {
    for (const auto& g : gravacoes)
      base_.Session().ExecuteWith(
          "UPDATE TALVO_VEN.ITEM_MULTICTE SET CTE_NUMERO = :n, CTE_SERIE = :s, CTE_CHAVE_ACESSO = :c, "
          "CTE_DATA_EMISSAO = :d, CTE_SITUACAO = :l, CTE_XML = :x, CTE_PDF = :f WHERE PROTOCOLO_INTEGRACAO = :pp",
          g.p);
  });
}

void MultiCTe::BuscaMDFesCarga(double protocolo) {
  Log("Iniciando Busca de MDFes por Carga.");
  Log(kSeparador);
  const int limite = std::max(1, QuantidadeNotas());
  const std::string identificador =
      "BuscarMDFesPorCarga: Romaneio(" + Inteiro(romaneio_) + ") Protocolo Integracao (" + Inteiro(protocolo) + ")";
  std::optional<DocumentoRecebido> ultimo;
  std::pair<int, std::string> aceito;
  for (int inicio = 0;;) {
    auto mdfe = WSM::GetIMDFe(false, UrlServico(3), CriaTransporte());
    const auto r = mdfe->BuscarMDFesPorCarga(static_cast<int>(protocolo), En::TipoDocumentoRetorno::PDF, inicio, limite);
    if (!r) throw ErroMultiCTe("Resposta vazia da plataforma.");
    const int codigo = r->CodigoMensagem();
    aceito = {codigo, r->Mensagem()};
    if (!Aceita(codigo, 0)) {
      GravaLogIntegracao("BuscarMDFesPorCarga", Inteiro(romaneio_), true, std::to_string(codigo) + " - " + r->Mensagem(),
                         identificador);
      throw Recusa(codigo, r->Mensagem());
    }
    if (!r->Objeto()) break;
    const auto pagina = r->Objeto();
    const auto itens = pagina.Itens();
    for (const auto& m : itens) {
      DocumentoRecebido d;
      d.chave = m.Chave();
      d.numero = m.Numero();
      d.serie = std::to_string(m.Serie());
      d.emissao = m.DataEmissao();
      d.situacao = RetornaSituacaoMDFe(m.StatusMDFe());
      d.pdf = m.PDF();
      ultimo = std::move(d);
    }
    inicio += static_cast<int>(itens.size());
    if (itens.empty() || inicio >= pagina.NumeroTotalDeRegistro()) break;
  }
  LimpaXMLResponse();
  GravaLogIntegracao("BuscarMDFesPorCarga", Inteiro(romaneio_), false, Mensagem(aceito.first, aceito.second),
                     identificador);
  Log("Busca de MDFes por Carga realizada com sucesso!", kCorSucesso);
  Log(kSeparador);
  if (!ultimo) return;
  // With several MDF-e the last one stays.
  base_.Session().ExecuteWith(
      "UPDATE TALVO_VEN.ROMANEIO_MULTICTE SET MDFE_NUMERO = :n, MDFE_SERIE = :s, MDFE_CHAVE_ACESSO = :c, "
      "MDFE_DATA_EMISSAO = :d, MDFE_SITUACAO = :l, MDFE_PDF = :f WHERE PROTOCOLO_INTEGRACAO = :p",
      {{"n", ultimo->numero},
       {"s", ultimo->serie},
       {"c", ultimo->chave},
       {"d", DataDe(ultimo->emissao)},
       {"l", ultimo->situacao},
       {"f", DePdfBase64(ultimo->pdf, "MDFe " + Inteiro(ultimo->numero))},
       {"p", protocolo}});
}

// --- cancellation ----------------------------------------------------------------------

void MultiCTe::SolicitaCancelamentoCarga(double protocolo, const std::string& motivo, const std::string& usuario) {
  if (api_.url.empty()) CarregaCabecalho();
  Log("Iniciando o Cancelamento da Carga.");
  auto cargas = WSC::GetICargas(false, UrlServico(0), CriaTransporte());
  const auto r = cargas->SolicitarCancelamentoDaCarga(static_cast<int>(protocolo), motivo, usuario);
  if (!r) throw ErroMultiCTe("Resposta vazia da plataforma.");
  const int codigo = r->CodigoMensagem();
  const std::string identificador = "SolicitarCancelamentoDaCarga: Romaneio(" + Inteiro(romaneio_) +
                                    ") Protocolo Integracao (" + Inteiro(protocolo) + ")";
  if (!Aceita(codigo, 200)) {
    GravaLogIntegracao("SolicitarCancelamentoDaCarga", Inteiro(romaneio_), true,
                       std::to_string(codigo) + " - " + r->Mensagem(), identificador);
    throw Recusa(codigo, r->Mensagem());
  }
  GravaLogIntegracao("SolicitarCancelamentoDaCarga", Inteiro(romaneio_), false, Mensagem(codigo, r->Mensagem()),
                     identificador);
  Log("Cancelamento de Carga realizada com sucesso!", kCorSucesso);
  Log(kSeparador);
  auto& s = base_.Session();
  const db::Value rid = s.QueryValue(
      "SELECT MAX(ID_ROMANEIO_MULTICTE) FROM TALVO_VEN.ROMANEIO_MULTICTE "
      "WHERE SEQUENCIAL_ROMANEIO = :r AND NVL(SITUACAO_CANCELAMENTO, 'X') <> 'C'",
      {{"r", romaneio_}});
  if (rid.IsNull())
    s.ExecuteWith(
        "INSERT INTO TALVO_VEN.ROMANEIO_MULTICTE (ID_ROMANEIO_MULTICTE, SEQUENCIAL_ROMANEIO, SITUACAO_CANCELAMENTO) "
        "VALUES (TALVO_VEN.SQ_ROMANEIO_MULTICTE.NEXTVAL, :r, 'E')",
        {{"r", romaneio_}});
  else
    s.ExecuteWith("UPDATE TALVO_VEN.ROMANEIO_MULTICTE SET SITUACAO_CANCELAMENTO = 'E' WHERE ID_ROMANEIO_MULTICTE = :id",
                  {{"id", rid}});
  ConsultaCancelamentoCarga(protocolo);
}

void MultiCTe::ConsultaCancelamentoCarga(double protocolo) {
  if (api_.url.empty()) CarregaCabecalho();
  Log("Iniciando a Consulta do Cancelamento da Carga.");
  auto cargas = WSC::GetICargas(false, UrlServico(0), CriaTransporte());
  const auto r = cargas->ConsultarDetalhesCancelamentoDaCarga(static_cast<int>(protocolo));
  if (!r) throw ErroMultiCTe("Resposta vazia da plataforma.");
  const int codigo = r->CodigoMensagem();
  const std::string identificador = "ConsultarDetalhesCancelamentoDaCarga: Romaneio(" + Inteiro(romaneio_) +
                                    ") Protocolo Integracao (" + Inteiro(protocolo) + ")";
  // Accepted only with the cancellation's details.
  if (!Aceita(codigo, 200) || !r->Objeto()) {
    GravaLogIntegracao("ConsultarDetalhesCancelamentoDaCarga", Inteiro(romaneio_), true,
                       std::to_string(codigo) + " - " + r->Mensagem(), identificador);
    throw Recusa(codigo, r->Mensagem());
  }
  GravaLogIntegracao("ConsultarDetalhesCancelamentoDaCarga", Inteiro(romaneio_), false,
                     Mensagem(codigo, r->Mensagem()), identificador);
  Log("Consulta do Cancelamento de Carga realizada com sucesso!", kCorSucesso);
  Log(kSeparador);
  const auto c = r->Objeto();
  const std::string dataTexto = c.DataCancelamento();
  const db::Value data = dataTexto.empty() ? db::Value() : db::Value(db::StrToDateTime(dataTexto));
  std::string situacao = "E", rejeicao;
  switch (c.SituacaoCancelamento()) {
    case En::RetornoSolicitacaoCancelamento::Cancelada:
      situacao = "C";
      break;
    case En::RetornoSolicitacaoCancelamento::CancelamentoRejeitado:
      situacao = "R";
      rejeicao = c.MotivoRejeicaoCancelamento();
      break;
    default:
      break;
  }
  base_.Session().ExecuteWith(
      "UPDATE TALVO_VEN.ROMANEIO_MULTICTE SET DATA_CANCELAMENTO = :d, USUARIO_CANCELAMENTO = :u, "
      "MOTIVO_CANCELAMENTO = :m, SITUACAO_CANCELAMENTO = :s, MOTIVO_REJEICAO_CANCELAMENTO = :j "
      "WHERE SEQUENCIAL_ROMANEIO = :r AND NVL(SITUACAO_CANCELAMENTO, 'X') <> 'C'",
      {{"d", data},
       {"u", c.UsuarioERP()},
       {"m", c.MotivoCancelamento()},
       {"s", situacao},
       {"j", rejeicao.empty() ? db::Value() : db::Value(rejeicao)},
       {"r", romaneio_}});
}

// --- import of the returned CT-e ---------------------------------------------------

AberturaImportacaoNotaEntrada& AbreImportacaoNotaEntrada() {
  static AberturaImportacaoNotaEntrada abre;
  return abre;
}

std::string MultiCTe::RetornaVersaoXml(const std::string& xml) {
  return procCTe_v200::GetcteProc(xmlbinding::LoadXMLData(xml))->Get_Versao();
}

ParametroMultiCte LeParametroMultiCte(db::Database& base, double empresa) {
  db::Query q(&base);
  q.SQL().SetText(
      "SELECT NVL(P.MULTICTE_CATEGORIA, 0) MULTICTE_CATEGORIA, NVL(P.MULTICTE_COMP_CATEGORIA, 0) "
      "MULTICTE_COMP_CATEGORIA, NVL(P.MULTICTE_CONTA_CONTABIL, 0) MULTICTE_CONTA_CONTABIL, "
      "NVL(P.MULTICTE_OBJETO_CUSTO, 0) MULTICTE_OBJETO_CUSTO, CC.DESCRICAO_CONTA DESCR_CONTA_CONTABIL_MC, "
      "OC.DESCRICAO DESCR_OBJETO_CUSTO_MC, NVL(CC.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO, CC.CONTA "
      "FROM TALVO_VEN.PARAMETROS P "
      "LEFT JOIN TALVO_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = P.MULTICTE_OBJETO_CUSTO "
      "LEFT JOIN TALVO_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = P.MULTICTE_CONTA_CONTABIL "
      "WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
  q.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
  q.Open();
  ParametroMultiCte p;
  if (q.Eof()) return p;
  p.categoria = q.FieldByName("MULTICTE_CATEGORIA").AsFloat();
  p.categoriaComplementar = q.FieldByName("MULTICTE_COMP_CATEGORIA").AsFloat();
  p.conta = q.FieldByName("MULTICTE_CONTA_CONTABIL").AsFloat();
  p.objetoCusto = q.FieldByName("MULTICTE_OBJETO_CUSTO").AsFloat();
  p.possuiCentroCusto = q.FieldByName("POSSUI_CENTRO_CUSTO").AsFloat();
  p.descricaoConta = q.FieldByName("DESCR_CONTA_CONTABIL_MC").AsString();
  p.descricaoObjetoCusto = q.FieldByName("DESCR_OBJETO_CUSTO_MC").AsString();
  p.numeroConta = q.FieldByName("CONTA").AsString();
  return p;
}

std::optional<std::string> FaltaConfiguracao(db::Database& base, double empresa, const db::Value& emissao,
                                             ParametroMultiCte& p, bool complementar) {
  // The automatic entry-tax rules are in force from their start date.
  if (!ImpostoEntradaAutomatico(base))
    return "É necessário ativar as Regras de Imposto Automático para realizar a importação do Multi Cte";
  if (!emissao.IsNull() && std::floor(emissao.AsFloat()) < std::floor(InicioImpostoEntradaAutomatico(base).AsFloat()))
    return "Data de Emissão é \"anterior\" a data de ativação das Regras de Imposto Automático";
  p = LeParametroMultiCte(base, empresa);
  if ((complementar ? p.categoriaComplementar : p.categoria) == 0)
    return "Não foi configurado uma \"Categoria de Entrada\" para a importação do Multi Cte!\rVerifique em: "
           "Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> \"Categoria CTe\".";
  if (p.conta == 0)
    return "Não foi configurado uma \"Conta Contábil\" para a importação do Multi Cte!\rVerifique em: "
           "Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> \"Conta Contábil\".";
  if (p.possuiCentroCusto == 1 && p.objetoCusto == 0)
    return "Não foi configurado um \"Objeto de Custo\" para a importação do Multi Cte!\rVerifique em: "
           "Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> \"Objeto de Custo\".";
  return std::nullopt;
}

void MultiCTe::ImportaCTes() {
  if (!CarregaCabecalho()) return;
  for (const auto& n : LeNotas(base_, romaneio_)) {
    if ((n.situacao != "A" && n.situacao != "T") || n.cteSituacao != "A") continue;
    // A CT-e recorded as received was imported before: passed over.
    const db::Value registradas = base_.Session().QueryValue(
        "SELECT COUNT(*) FROM TALVO_FIS.MDE_CONSULTARETORNO WHERE CHAVE = :c", {{"c", n.cteChave}});
    if (registradas.AsFloat() > 0) continue;
    try {
      Log("Iniciando importação da Nota Fiscal de Entrada.");
      Log(kSeparador);
      GravaLogErroMultiCTE(n.protocoloPedido, "");
      ParametroMultiCte p;
      if (const auto falta = FaltaConfiguracao(base_, empresa_, n.cteEmissao, p)) {
        // A gap concerns every CT-e: the rest wait for the next resolve. The pane says why.
        GravaLogErroMultiCTE(n.protocoloPedido, *falta);
        Log("A Nota Fiscal de Entrada não foi importada: " + *falta, kCorErro);
        Log(kSeparador);
        return;
      }
      ImportaXmlMultiCTE(n);
      Log("Nota Fiscal de Entrada importada com sucesso.", kCorSucesso);
      Log(kSeparador);
    } catch (const std::exception& e) {
      try {
        GravaLogErroMultiCTE(n.protocoloPedido, e.what());
      } catch (const std::exception&) {
      }
      Log("Houveram inconsistências na importação da Nota Fiscal de Entrada.", kCorErro);
      Log(kSeparador);
    }
  }
}

void MultiCTe::ImportaXmlMultiCTE(const NotaEnvio& n) {
  auto& s = base_.Session();
  const std::string chave = n.cteChave;
  const db::Value xmlValor = s.QueryValue(
      "SELECT MAX(CTE_XML) FROM TALVO_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_ROMANEIO = :r AND PROTOCOLO_INTEGRACAO = :p",
      {{"r", romaneio_}, {"p", n.protocoloPedido}});
  const std::string xml = xmlValor.IsNull() ? std::string() : xmlValor.AsString();
  if (xml.empty()) throw ErroMultiCTe("Erro ao importar XML do CTe: Chave de Acesso: " + chave + " não encontrada!");
  std::string versao;
  try {
    versao = RetornaVersaoXml(xml);
  } catch (const std::exception& e) {
    throw ErroMultiCTe(std::string("Erro ao importar XML: ") + e.what() + " - Chave de Acesso: " + chave);
  }
  auto importacao = AbreImportacaoNotaEntrada()(base_);
  try {
    importacao->Le(versao == "3.00" || versao == "4.00" ? "V3" : "V2", xml);
  } catch (const std::exception& e) {
    throw ErroMultiCTe(std::string("Erro ao importar XML: ") + e.what() + " - Chave de Acesso: " + chave);
  }
  const ParametroMultiCte p = LeParametroMultiCte(base_, empresa_);
  DadosImportacaoCTe d;
  d.codigoEmpresa = empresa_;
  const db::Value uf = s.QueryValue("SELECT MAX(UF) FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :e", {{"e", empresa_}});
  d.ufEmpresa = uf.IsNull() ? std::string() : uf.AsString();
  d.chaveAcesso = chave;
  d.xml = xml;
  d.dataEmissao = n.cteEmissao.IsNull() ? 0 : std::floor(n.cteEmissao.AsFloat());
  d.dataEntrada = s.QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL").AsFloat();  // the server's date
  d.categoriaEntrada = Inteiro(p.categoria);
  const bool atual = versao == "3.00";
  if (atual) {
    d.conta = p.numeroConta;
    d.objetoCusto = p.objetoCusto;
    d.descricaoConta = p.descricaoConta;
    d.descricaoObjetoCusto = p.descricaoObjetoCusto;
  }
  db::Query emitente(&base_);
  emitente.SQL().SetText("SELECT CGC, RAZAO_SOCIAL FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :e");
  emitente.ParamByName("e").SetAsFloat(empresa_);
  emitente.Open();
  // The purchase invoice and the key recorded as received, both or neither:
  // a CT-e whose import failed is offered again. An invoice saved whose closing was
  // refused stays with its key; the refusal is reported after the commit.
  std::string inconsistencia;
  EmTransacao(base_, [&] {
    try {
      importacao->Grava(atual ? "V3" : "V2", d);
    } catch (const NotaImportadaComInconsistencias& e) {
      inconsistencia = e.what();
    }
    s.ExecuteWith(
        "INSERT INTO TALVO_FIS.MDE_CONSULTARETORNO (CHAVE, CODIGO_EMPRESA, DHEMI, TIPO_CONSULTA, SERIE, NNF, "
        "SITUACAO_NFE, VALOR_TOTAL, CNPJ_EMITENTE, NOME_EMITENTE, CIENCIAOPERACAO_CONFIRMADA, XML_DOWNLOAD, "
        "XML_EXPORTADO, ARQUIVO_XML_INVALIDO, CHAVE_IMPORTADAMANUAL, WEBSERVICE_RETORNO, DATA_HORA_CRIACAO) "
        "VALUES (:c, :e, :d, 'CTE', :s, :n, :sit, :v, :cnpj, :nome, 'S', 'S', 'S', 0, 'N', 'Inserção Multi Cte', "
        "SYSDATE)",
        {{"c", chave},
         {"e", n.codigoEmpresa},
         {"d", n.cteEmissao},
         {"s", n.cteSerie},
         {"n", n.cteNumero},
         {"sit", n.cteSituacao},
         {"v", n.valorTotal},
         {"cnpj", emitente.Eof() ? db::Value() : emitente.FieldByName("CGC").Value()},
         {"nome", emitente.Eof() ? db::Value() : emitente.FieldByName("RAZAO_SOCIAL").Value()}});
  });
  if (!inconsistencia.empty()) throw ErroMultiCTe(inconsistencia);
}

}  // namespace freight

