/*
 * Registers a vehicle, its type, a client, its place and an order's products with a REST service,
 * and stores the id each reply brings on the local row. The query functions deliver flat rows, the
 * send functions turn a row into a JSON body, and the two sequences at the end run them in the
 * order the bodies need. A null id column is what makes a sequence send a record, and later bodies
 * carry ids stored by earlier steps, so rows are read again after a step has written. A send made
 * through EnviaCadastro aborts the run on failure, while a failed place lookup or product returns
 * false.
 */
#include "services/RavexCadastros.h"

#include <nlohmann/json.hpp>

#include "foundation/CamposJson.h"
#include "platform/net/Http.h"
#include "services/MonitoramentoApisul.h"
#include "services/U_IntegracaoMonitoramentoViagens.h"

namespace ravex {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kPreto = kCorMonitoramentoPreto;
constexpr int kVermelho = kCorMonitoramentoVermelho;
constexpr int kVerde = kCorMonitoramentoVerde;
constexpr int kDestaque = kCorMonitoramentoDestaque;

const char* const kVerifique = ", verifique no console de integração";


// Keeps the digits 0 to 9 in their order and stops adding at `maximo`, so a longer number is cut
// at its end. With a limit of 10, "78000-000" becomes "78000000"; a text without digits gives an
// empty string.
std::string Digitos(const std::string& s, size_t maximo) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9' && r.size() < maximo) r += c;
  return r;
}

// The table and key the state and city ids of an order's place go to.
std::pair<std::string, std::string> Local(const Linha& pedido) {
  // The test follows the CASE that fills IDENTIFICAUF in PedidoRavex, so the ids go to the same
  // table the UF and city were read from. Were the two to differ, the next read would still find
  // the ids null and the lookup would be repeated. The %c stands for a column name, which cannot
  // be a bound value, so ObtemLocal replaces it in the text.
  if (Texto(pedido, "IDENTIFICAUF") == "localEntrega" && !Nulo(pedido, "SEQUENCIAL_LOCAL_ENTREGA"))
    return {"UPDATE TALVO_FIN.LOCAL_ENTREGA SET %c = :id WHERE SEQUENCIAL_LOCAL_ENTREGA = :k",
            Texto(pedido, "SEQUENCIAL_LOCAL_ENTREGA")};
  return {"UPDATE TALVO_FIN.CLIENTE SET %c = :id WHERE CODIGO_CLIENTE = :k", Texto(pedido, "CODIGO_CLIENTE")};
}

// One POST of a master record: the reply's `data` written by `grava`; a reply
// that is not a success or an error fills the failure record, writes the red
// line and aborts.
// An update goes as a PUT to the resource's address followed by the record's Ravex id, and may
// take its new id from another member of the reply; the reference point's update writes the
// reply alone after its prefix (`aviso` empty).
template <class Grava>
void EnviaCadastro(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso,
                   const std::string& passo, const std::string& corpo, const std::string& prefixoFalha,
                   const std::string& identificadorFalha, Grava grava, const char* metodo = "POST",
                   const std::string& sufixo = "", const char* membroId = "data", const char* aviso = kVerifique) {
  TParametrosIntegracao p;
  RecursoRavex(t, idApi, recurso, passo, true, p);
  // Filled by both ways of failing, a refused reply and an exception, so the report after the try
  // is written once for the two.
  std::string falha;
  long status = 0;
  try {
    const auto r = t.Executa(metodo, p.recurso + sufixo, corpo);
    status = r.status;
    if (Sucesso(r.status, r.texto)) {
      // The write-back runs inside the try, so a database error while the id is being stored is
      // also reported as a failure of this step, although the service has already accepted the
      // record.
      grava(getCamposJsonString(r.texto, membroId), r);
      return;
    }
    falha = r.texto;
  } catch (const std::exception& e) {
    status = StatusDoErro(e);
    falha = TextoDoErro(t, e);
  }
  // Only a failure gets this far, because success has returned above. The failure record and the
  // red line have to come before ui::Abort, which does not return. For the callers this means that
  // coming back from EnviaCadastro is proof that `grava` ran to its end.
  t.Falha(status, passo, corpo, identificadorFalha);
  t.exibirLog(prefixoFalha + falha + aviso, kVermelho);
  ui::Abort();
}

}  // namespace

// --- Data sets ------------------------------------------------------------------------------------

std::vector<Linha> TipoVeiculo(db::Connection& c, double codigo) {
  // The owner and the type are left joined, so a vehicle without either still gives a row, with
  // nulls in those columns. An empty result therefore means that the view has no such vehicle, and
  // EnviaCarga relies on that. The code arrives as a double and is bound as a whole number.
  return Consulta(c,
                  "SELECT PO.CNPJ_CPF, PO.NOME DESCRICAO_PROPRIETARIO, PO.ID_PROPRIETARIO CODIGO_PROPRIETARIO,"
                  " TF.CODIGO_TIPO, TF.ID_INTEGRACAO_RAVEX, TF.CAPACIDADE_KG, TF.CAPACIDADE_M3,"
                  " (SELECT MAX(E2.TARA_KG) FROM TALVO_FRO.EQUIPAMENTO E2 WHERE E2.CODIGO_TIPO = EQ.CODIGO_TIPO) TARA_KG"
                  " FROM TALVO_FRO.V_EQUIPAMENTO EQ LEFT JOIN TALVO_FRO.PROPRIETARIO PO ON PO.ID_PROPRIETARIO = EQ.ID_PROPRIETARIO"
                  " LEFT JOIN TALVO_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = EQ.CODIGO_TIPO"
                  " WHERE EQ.CODIGO_EQUIPAMENTO = :codigo",
                  {{"codigo", static_cast<int64_t>(codigo)}});
}

// Reads the ids stored by earlier steps together with the vehicle's own id under the names the
// vehicle body uses. EIXOS is derived from TIPO_RODADO: '02' and '05' give 2, and every other
// value, null included, falls to the ELSE and gives 3.
std::vector<Linha> Veiculo(db::Connection& c, double codigo) {
  return Consulta(c,
                  "SELECT PO.ID_INTEGRACAO_RAVEX TRANSPORTADORAID, PO.ID_PROPRIETARIO CODIGO_PROPRIETARIO, PO.CNPJ_CPF,"
                  " TF.ID_INTEGRACAO_RAVEX TIPOVEICULOID, TF.CAPACIDADE_KG, TF.CAPACIDADE_M3, EQ.NUMERO_PATRIMONIO,"
                  " EQ.NUMERO_PLACA, EQ.TARA_KG, EQ.CODIGO_EQUIPAMENTO, EQ.ID_INTEGRACAO_RAVEX EQUIPAMENTOID,"
                  " CASE WHEN EQ.TIPO_RODADO IN ('02', '05') THEN 2 ELSE 3 END EIXOS"
                  " FROM TALVO_FRO.V_EQUIPAMENTO EQ LEFT JOIN TALVO_FRO.PROPRIETARIO PO ON PO.ID_PROPRIETARIO = EQ.ID_PROPRIETARIO"
                  " LEFT JOIN TALVO_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = EQ.CODIGO_TIPO"
                  " WHERE EQ.CODIGO_EQUIPAMENTO = :codigo",
                  {{"codigo", static_cast<int64_t>(codigo)}});
}

// One flat row feeds all the steps of an order. The client is the shipment client when the order
// names one, and coordinates fall back from the delivery place to the client and then to '0'. With
// `empresa` 0 the company filter is switched off and the order is found by its sequence alone. The
// result is empty when no order matches.
std::vector<Linha> PedidoRavex(db::Connection& c, int empresa, double pedido) {
  // The place: the delivery place when it has a UF, else the client.
  const auto lugar = [](const char* le, const char* cl) {
    // Builds one CASE per column, all of them asking for LE.UF: lugar("CIDADE", "CIDADE") gives
    // "CASE WHEN LE.UF IS NOT NULL THEN LE.CIDADE ELSE C.CIDADE END". UF, city and both ids thus
    // come from one table together. The street columns ask instead whether a delivery place
    // exists, so a place without a UF gives its own street beside the client's city.
    return std::string("CASE WHEN LE.UF IS NOT NULL THEN LE.") + le + " ELSE C." + cl + " END";
  };
  return Consulta(
      c,
      "SELECT C.CODIGO_CLIENTE, C.CGC, C.INSCRICAO_ESTADUAL, C.RAZAO_SOCIAL, C.FONE, C.E_MAIL, C.CONTATO,"
      " CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN LE.ENDERECO ELSE C.ENDERECO END ENDERECO,"
      " CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN LE.NUMERO ELSE C.NUMERO END NUMERO,"
      " CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN LE.BAIRRO ELSE C.BAIRRO END BAIRRO,"
      " CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN LE.CEP ELSE C.CEP END CEP, " +
          lugar("UF", "UF") + " UF, " + lugar("CIDADE", "CIDADE") + " CIDADE, " + lugar("ID_UF_RAVEX", "ID_UF_RAVEX") +
          " ID_UF_RAVEX, " + lugar("ID_CIDADE_RAVEX", "ID_CIDADE_RAVEX") +
          " ID_CIDADE_RAVEX,"
          " COALESCE(LE.LATITUDE, C.LATITUDE, '0') LATITUDE, COALESCE(LE.LONGITUDE, C.LONGITUDE, '0') LONGITUDE,"
          " CASE WHEN LE.UF IS NOT NULL THEN 'localEntrega' ELSE 'cliente' END IDENTIFICAUF,"
          " LE.SEQUENCIAL_LOCAL_ENTREGA, C.SEQUENCIAL_TIPO_CLIENTE, TC.DESCRICAO DESCRICAO_TIPO_CLIENTE,"
          " TC.ID_INTEGRACAO_RAVEX TIPO_CLIENTE_INTEGRACAO_RAVEX, C.ID_INTEGRACAO_RAVEX CLIENTE_INTEGRACAO_RAVEX,"
          " P.ID_INTEGRACAO_RAVEX PED_INTEGRACAO_RAVEX, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO"
          " FROM TALVO_VEN.PEDIDO P"
          " JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = COALESCE(P.CODIGO_CLIENTE_REMESSA, P.CODIGO_CLIENTE)"
          " LEFT JOIN TALVO_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA"
          " LEFT JOIN TALVO_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = C.SEQUENCIAL_TIPO_CLIENTE"
          " WHERE P.SEQUENCIAL_PEDIDO = :pedido AND (P.CODIGO_EMPRESA = :empresa OR :empresa = 0)",
      {{"pedido", static_cast<int64_t>(pedido)}, {"empresa", empresa}});
}

// Gives one row per order item, not per product, with the product's stored id, which is null until
// enviarProdutos has run for it. Cancelled items are not filtered out here, so their products are
// registered as well. The company filter works as in PedidoRavex, with 0 for any company.
std::vector<Linha> ItensPedidoRavex(db::Connection& c, int empresa, double pedido) {
  return Consulta(c,
                  "SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO, PD.CODIGO_PRODUTO, PD.DESCRICAO,"
                  " PD.UNIDADE_MEDIDA_INDEA, PD.PESO_BRUTO, PD.PESO_LIQUIDO, PD.ID_INTEGRACAO_RAVEX PRODUTO_INTEGRACAO_RAVEX"
                  " FROM TALVO_VEN.ITEM_PEDIDO I JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO"
                  " JOIN TALVO_VEN.PRODUTO PD ON PD.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
                  " WHERE I.SEQUENCIAL_PEDIDO = :pedido AND (P.CODIGO_EMPRESA = :empresa OR :empresa = 0)"
                  " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO",
                  {{"pedido", static_cast<int64_t>(pedido)}, {"empresa", empresa}});
}

// The limit of 99 lies well above 14 so that a longer number is counted as longer instead of being
// cut down to a CNPJ's length. "12.345.678/0001-95" has 14 digits and gives "J"; an 11-digit CPF,
// an empty text or 15 digits give "F".
std::string TipoPessoa(const std::string& documento) { return Digitos(documento, 99).size() == 14 ? "J" : "F"; }

// --- Vehicle --------------------------------------------------------------------------------------

bool enviarTipoVeiculo(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso,
                       const Linha& tipo) {
  t.exibirLog("Enviando Tipo Veículo...", kPreto);
  Json j;
  j["nome"] = Texto(tipo, "DESCRICAO_PROPRIETARIO");
  j["peso"] = Texto(tipo, "CAPACIDADE_KG");
  j["cubagem"] = Texto(tipo, "CAPACIDADE_M3");
  j["tara"] = Texto(tipo, "TARA_KG");
  j["descricao"] = "";
  j["ehCavalo"] = false;
  // The body is kept as text because the same string is sent, put in the failure record and
  // written to the integration log.
  const std::string corpo = j.dump();
  EnviaCadastro(t, idApi, recurso, "enviarTipoVeiculo", corpo, "Atenção! Falha no Envio do Tipo Veículo - ",
                "Envio de Tipo Veículo Pendente", [&](const std::string& id, const auto& r) {
                  // The id goes to the fleet type, not to the vehicle, so the other vehicles of
                  // that type find it already set and the type is not sent again for them.
                  t.Sessao().ExecuteWith("UPDATE TALVO_FRO.TIPO_FROTA SET ID_INTEGRACAO_RAVEX = :id WHERE CODIGO_TIPO = :k",
                                         {{"id", id}, {"k", Texto(tipo, "CODIGO_TIPO")}});
                  t.exibirLog("Tipo Veículo enviado com sucesso...", kVerde);
                  t.GravaLogIntegracao(recurso, 0, "Envio de Tipo Veículo Concluído", r.texto, corpo,
                                       Texto(tipo, "CODIGO_TIPO"), r.status, idApi);
                });
  // False is not a result of this function: a failed send has left through ui::Abort before this
  // line. The bool lets the sequences test their steps in one form, and the other sends built on
  // EnviaCadastro do the same.
  return true;
}

// Appends the owner's CNPJ_CPF to the resource's address, so the caller has to make sure the
// column is filled, as EnviaCarga does. When the carrier is found, its id is stored on the owner,
// where Veiculo reads it as TRANSPORTADORAID.
bool localizarTransportadora(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso,
                             const Linha& veiculo, bool& existe) {
  t.exibirLog("Localizando Transportadora...", kPreto);
  // Reset first, so that a value left in the caller's variable cannot pass for a hit on the ways
  // out that find nothing.
  existe = false;
  TParametrosIntegracao p;
  RecursoRavex(t, idApi, recurso, "localizarTransportadora", true, p);
  const std::string dono = Texto(veiculo, "CODIGO_PROPRIETARIO");
  try {
    const auto r = t.Executa("GET", p.recurso + Texto(veiculo, "CNPJ_CPF"), "");
    const std::string id = getCamposJsonString(r.texto, "id");
    // A refused reply and a reply without an id both count as "not found" and leave the owner's
    // row as it was. Only an exception, from the request or from the database, is treated as a
    // failure and aborts below.
    if (!Sucesso(r.status, r.texto) || id.empty()) return true;
    existe = true;
    t.Sessao().ExecuteWith("UPDATE TALVO_FRO.PROPRIETARIO SET ID_INTEGRACAO_RAVEX = :id WHERE ID_PROPRIETARIO = :k",
                           {{"id", id}, {"k", dono}});
    t.exibirLog("Atualização Transportadora enviado com sucesso...", kVerde);
    t.GravaLogIntegracao(recurso, 0, id, r.texto, "{}", dono, r.status, idApi);
    return true;
  } catch (const std::exception& e) {
    t.Falha(StatusDoErro(e), "localizarTransportadora", "{}", "Consulta de Transportadora Pendente");
    t.exibirLog("Atenção! Falha na Consulta da Transportadora - " + TextoDoErro(t, e) + kVerifique, kVermelho);
    ui::Abort();
  }
}

// Needs a row read after the type's id was stored, since TIPOVEICULOID travels in the body; a row
// read earlier would still carry a null there. On success the vehicle's own id is stored, and that
// is what keeps EnviaCarga from sending the vehicle a second time.
bool enviarVeiculoRavex(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso,
                        const Linha& v) {
  t.exibirLog("Enviando Veículo", kPreto);
  Json j;
  j["transportadoraId"] = Texto(v, "TRANSPORTADORAID");
  j["tipoVeiculoId"] = Texto(v, "TIPOVEICULOID");
  j["frota"] = Texto(v, "NUMERO_PATRIMONIO");
  j["placa"] = Texto(v, "NUMERO_PLACA");
  j["peso"] = ComPonto(v, "CAPACIDADE_KG");
  j["cubagem"] = Texto(v, "CAPACIDADE_M3");
  j["tara"] = ComPonto(v, "TARA_KG");
  j["eixos"] = Texto(v, "EIXOS");
  j["spot"] = false;
  j["estrangeiro"] = false;
  const std::string corpo = j.dump();
  EnviaCadastro(t, idApi, recurso, "enviarVeiculoRavex", corpo, "Atenção! Falha no Envio do Veículo - ",
                "Envio de Veículo Pendente", [&](const std::string& id, const auto& r) {
                  t.Sessao().ExecuteWith(
                      "UPDATE TALVO_FRO.EQUIPAMENTO SET ID_INTEGRACAO_RAVEX = :id WHERE CODIGO_EQUIPAMENTO = :k",
                      {{"id", id}, {"k", Texto(v, "CODIGO_EQUIPAMENTO")}});
                  t.exibirLog("Veículo enviado com sucesso...", kVerde);
                  t.GravaLogIntegracao(recurso, 0, id, r.texto, corpo, Texto(v, "CODIGO_EQUIPAMENTO"), r.status, idApi);
                });
  return true;
}

// Needs EQUIPAMENTOID on the row, because it becomes the end of the address of the PUT. The body
// is shorter than the one of enviarVeiculoRavex: carrier, plate, axles and the foreign flag are
// left out, and `spot` goes as true where the first send has false.
bool alterarVeiculoRavex(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso,
                         const Linha& v) {
  t.exibirLog("Enviando Atualização Veículo...", kPreto);
  Json j;
  j["tipoVeiculoId"] = Texto(v, "TIPOVEICULOID");
  j["frota"] = Texto(v, "NUMERO_PATRIMONIO");
  j["peso"] = ComPonto(v, "CAPACIDADE_KG");
  j["cubagem"] = Texto(v, "CAPACIDADE_M3");
  j["tara"] = ComPonto(v, "TARA_KG");
  j["spot"] = true;
  const std::string corpo = j.dump();
  EnviaCadastro(
      t, idApi, recurso, "alterarVeiculoRavex", corpo, "Atenção! Falha na Atualização do Veículo - ",
      "Atualização de Veículo Pendente",
      [&](const std::string& id, const auto& r) {
        t.Sessao().ExecuteWith("UPDATE TALVO_FRO.EQUIPAMENTO SET ID_INTEGRACAO_RAVEX = :id WHERE CODIGO_EQUIPAMENTO = :k",
                               {{"id", id}, {"k", Texto(v, "CODIGO_EQUIPAMENTO")}});
        t.exibirLog("Veículo enviado com sucesso...", kVerde);
        t.GravaLogIntegracao(recurso, 0, id, r.texto, corpo, Texto(v, "CODIGO_EQUIPAMENTO"), r.status, idApi);
      },
      "PUT", Texto(v, "EQUIPAMENTOID"));
  return true;
}

// --- Order master data ----------------------------------------------------------------------------

bool enviarGrupoReferencia(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso,
                           const Linha& pedido) {
  t.exibirLog("Enviando Tipo de Cliente...", kPreto);
  // The client type's description is the whole body. The id answered is stored on the client type,
  // so one send serves all clients of that type, and PontoReferencia later passes it on as
  // grupoReferenciaId.
  const std::string corpo = Json{{"nome", Texto(pedido, "DESCRICAO_TIPO_CLIENTE")}}.dump();
  EnviaCadastro(t, idApi, recurso, "enviarGrupoReferencia", corpo, "Atenção! Falha no Envio do Grupo de Referência - ",
                "Envio de Grupo de Referência Pendente", [&](const std::string& id, const auto& r) {
                  t.Sessao().ExecuteWith("UPDATE TALVO_FIN.TIPO_CLIENTE SET ID_INTEGRACAO_RAVEX = :id"
                                         " WHERE SEQUENCIAL_TIPO_CLIENTE = :k",
                                         {{"id", id}, {"k", Texto(pedido, "SEQUENCIAL_TIPO_CLIENTE")}});
                  t.exibirLog("Tipo de Cliente enviado com sucesso...", kVerde);
                  // The key of this log row is the id just received, whereas the vehicle and
                  // product sends use the local code as key.
                  t.GravaLogIntegracao(recurso, 0, "Confirmação de Envio do Grupo de Referência Concluído", r.texto,
                                       corpo, id, r.status, idApi);
                });
  return true;
}

namespace {
// The state or city lookup of an order's place: the reply's `id` on the place.
template <class Endereco>
bool ObtemLocal(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso, const Linha& pedido,
                Endereco endereco, const char* coluna, const char* inicio, const char* achou,
                const char* naoAchou, const char* identificador, const std::string& prefixoFalha) {
  t.exibirLog(inicio, kPreto);
  TParametrosIntegracao p;
  // Unlike the sends, the lookups ask for their resource with false and test the answer, so a
  // resource that is not available ends the sequence by a return value and not by an abort.
  if (!RecursoRavex(t, idApi, recurso, identificador, false, p)) return false;
  try {
    const auto r = t.Executa("GET", endereco(p.recurso), "");
    const std::string id = getCamposJsonString(r.texto, "id");
    // Finding nothing is no failure: the place keeps its null id, a highlighted line tells the
    // user, and the sequence goes on. False is kept for a resource that is not available and for
    // exceptions.
    if (!Sucesso(r.status, r.texto) || id.empty()) {
      t.exibirLog(naoAchou, kDestaque);
      return true;
    }
    // The statement comes with the key that belongs to its table, a delivery place's sequence or a
    // client's code, so the two must be used as a pair.
    const auto [sql, chave] = Local(pedido);
    t.Sessao().ExecuteWith(Substitui(sql, "%c", coluna), {{"id", id}, {"k", chave}});
    t.exibirLog(achou, kVerde);
    t.GravaLogIntegracao(recurso, 0, identificador, r.texto, "{}", Texto(pedido, "SEQUENCIAL_PEDIDO"), r.status, idApi);
    return true;
  } catch (const std::exception& e) {
    // The city lookup's line is the reply text alone.
    t.exibirLog(prefixoFalha.empty() ? TextoDoErro(t, e) : prefixoFalha + TextoDoErro(t, e) + kVerifique, kVermelho);
    // Marks the failure on the form as well, because this way out returns to the caller without an
    // abort and without a failure record.
    t.vErro = true;
    return false;
  }
}
}  // namespace

// Names in the address go percent-encoded (a city may hold blanks or a "/").
bool ObterEstado(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso, const Linha& pedido) {
  // The two replacements are nested: the UF is put in first and the country, fixed as "Brasil",
  // into the result. An address part ":pais/:sigla" with the UF "MT" becomes "Brasil/MT".
  const auto endereco = [&](const std::string& r) {
    return Substitui(Substitui(r, ":sigla", net::EncodeQueryValue(Texto(pedido, "UF"))), ":pais", "Brasil");
  };
  return ObtemLocal(t, idApi, recurso, pedido, endereco, "ID_UF_RAVEX", "Buscando Estado...",
                    "Estado encontrado com sucesso...", "Estado não encontrada", "ObterEstado",
                    "Atenção! Falha no ObterEstado - ");
}

// Searches by name within a state, so the row must have been read after ObterEstado stored
// ID_UF_RAVEX. The name is encoded before it goes into the address, since a "/" inside it would
// otherwise split the path. It is also put in last, so its text is not searched for :estadoId.
bool ObterCidade(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso, const Linha& pedido) {
  const auto endereco = [&](const std::string& r) {
    return Substitui(Substitui(r, ":estadoId", Texto(pedido, "ID_UF_RAVEX")), ":nome",
                     net::EncodeQueryValue(Texto(pedido, "CIDADE")));
  };
  return ObtemLocal(t, idApi, recurso, pedido, endereco, "ID_CIDADE_RAVEX", "Buscando Cidade...",
                    "Cidade encontrado com sucesso...", "Cidade não encontrada", "ObterCidade", "");
}

namespace {
// The reference point's body of an order's client; an update leaves the city out.
Json PontoReferencia(const Linha& pedido, bool comCidade) {
  // Joins street and number into one field: "Rua A" with number 100 gives "Rua A, 100", and a null
  // number leaves "Rua A" without a trailing comma.
  std::string endereco = Texto(pedido, "ENDERECO");
  if (!Nulo(pedido, "NUMERO")) endereco += ", " + Texto(pedido, "NUMERO");
  const std::string bairro = Texto(pedido, "BAIRRO");
  Json j;
  j["codigo"] = Texto(pedido, "CODIGO_CLIENTE");
  j["tipoPessoa"] = TipoPessoa(Texto(pedido, "CGC"));
  j["cnPjCpf"] = Texto(pedido, "CGC");
  j["numeroIdentificacao"] = Texto(pedido, "INSCRICAO_ESTADUAL");
  j["nome"] = Texto(pedido, "RAZAO_SOCIAL");
  // Phone and postal code are reduced to digits and cut at 20 and 10 characters, whatever
  // punctuation the client's record has.
  j["telefone"] = Digitos(Texto(pedido, "FONE"), 20);
  j["email"] = Texto(pedido, "E_MAIL");
  j["contato"] = Texto(pedido, "CONTATO");
  j["endereco"] = endereco;
  j["complemento"] = "";
  // An empty district is sent as a single blank, so the field does not go out empty.
  j["bairro"] = bairro.empty() ? " " : bairro;
  j["cep"] = Digitos(Texto(pedido, "CEP"), 10);
  j["latitude"] = Texto(pedido, "LATITUDE");
  j["longitude"] = Texto(pedido, "LONGITUDE");
  j["grupoReferenciaId"] = Texto(pedido, "TIPO_CLIENTE_INTEGRACAO_RAVEX");
  if (comCidade) j["cidadeId"] = Texto(pedido, "ID_CIDADE_RAVEX");
  return j;
}
}  // namespace

// The body holds ids stored by two earlier steps, the client type's as grupoReferenciaId and the
// city's as cidadeId, so this send comes after both. The new id goes to the client even when the
// address came from a delivery place, so later orders of the same client do not send a reference
// point again.
bool enviarPontoReferencia(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso,
                           const Linha& pedido) {
  t.exibirLog("Enviando Ponto de Referencia...", kPreto);
  const std::string corpo = PontoReferencia(pedido, true).dump();
  EnviaCadastro(t, idApi, recurso, "enviarPontoReferencia", corpo, "Atenção! Falha no Envio do Ponto de Referência - ",
                "Envio de Ponto de Referência Pendente", [&](const std::string& id, const auto& r) {
                  t.Sessao().ExecuteWith("UPDATE TALVO_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = :id WHERE CODIGO_CLIENTE = :k",
                                         {{"id", id}, {"k", Texto(pedido, "CODIGO_CLIENTE")}});
                  t.exibirLog("Ponto de Referência enviado com sucesso...", kVerde);
                  t.GravaLogIntegracao(recurso, 0, "Envio de Ponto de Referência Concluído", r.texto, corpo, id,
                                       r.status, idApi);
                });
  return true;
}

// The client's stored id completes the address of the PUT, so the client must have been sent
// before. The answer is read from the member "id" instead of "data" and written over the stored
// one.
bool alterarPontoReferencia(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso,
                            const Linha& pedido) {
  t.exibirLog("Alterando Ponto de Referência...", kPreto);
  const std::string corpo = PontoReferencia(pedido, false).dump();
  EnviaCadastro(
      t, idApi, recurso, "alterarPontoReferencia", corpo, "Atenção! Falha na Alteração do Ponto de Referência - ",
      "Alteração de Ponto de Referência Pendente",
      [&](const std::string& id, const auto& r) {
        t.Sessao().ExecuteWith("UPDATE TALVO_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = :id WHERE CODIGO_CLIENTE = :k",
                               {{"id", id}, {"k", Texto(pedido, "CODIGO_CLIENTE")}});
        t.exibirLog("Ponto de Referência alterado com sucesso...", kVerde);
        t.GravaLogIntegracao(recurso, 0, "Update de Ponto de Referência Concluído", r.texto, corpo, id, r.status,
                             idApi);
      },
      "PUT", Texto(pedido, "CLIENTE_INTEGRACAO_RAVEX"), "id", "");
  return true;
}

// Does its own request instead of using EnviaCadastro, because a refused product is to end in a
// return value: the red line is written and false goes back, without a failure record and without
// an abort. CadastraPedidoRavex stops at the first false, and products stored by then keep their
// ids.
bool enviarProdutos(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso, const Linha& item) {
  const std::string produto = Texto(item, "SEQUENCIAL_PRODUTO");
  t.exibirLog("Enviando Produto: " + produto, kPreto);
  TParametrosIntegracao p;
  RecursoRavex(t, idApi, recurso, "enviarProdutos", true, p);
  Json j;
  j["codigo"] = Texto(item, "CODIGO_PRODUTO");
  j["descricao"] = Texto(item, "DESCRICAO");
  j["unidade"] = Texto(item, "UNIDADE_MEDIDA_INDEA");
  j["pesoLiquido"] = Texto(item, "PESO_LIQUIDO");
  j["pesoBruto"] = Texto(item, "PESO_BRUTO");
  const std::string corpo = j.dump();
  std::string falha;
  try {
    const auto r = t.Executa("POST", p.recurso, corpo);
    if (Sucesso(r.status, r.texto)) {
      t.Sessao().ExecuteWith("UPDATE TALVO_VEN.PRODUTO SET ID_INTEGRACAO_RAVEX = :id WHERE SEQUENCIAL_PRODUTO = :k",
                             {{"id", getCamposJsonString(r.texto, "data")}, {"k", produto}});
      t.exibirLog("Produto: " + produto + " enviado com sucesso!", kVerde);
      t.GravaLogIntegracao(recurso, 0, "Envio de Produto Concluído", r.texto, corpo, produto, r.status, idApi);
      return true;
    }
    falha = r.texto;
  } catch (const std::exception& e) {
    falha = TextoDoErro(t, e);
  }
  t.exibirLog("Atenção! Falha no Envio do Produto - " + falha + kVerifique, kVermelho);
  return false;
}

// --- Sequences ------------------------------------------------------------------------------------

bool EnviaCarga(TF_IntegracaoMonitoramentoViagens& t, double idApi) {
  db::Connection& c = t.Sessao();
  // The load list is the one selected on the form. A null here covers a list without a vehicle as
  // well as a list that does not exist, and both end with the same line.
  const db::Value veiculo = c.QueryValue(
      "SELECT CODIGO_VEICULO FROM TALVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :r",
      {{"r", static_cast<int64_t>(t.vSequencialRomaneio)}});
  if (veiculo.IsNull()) {
    t.exibirLog("Romaneio " + t.Romaneio() + " sem veículo informado", kVermelho);
    return false;
  }
  const double codigo = veiculo.AsFloat();
  const std::vector<Linha> tipo = TipoVeiculo(c, codigo);
  if (tipo.empty()) {
    t.exibirLog("Veículo " + veiculo.AsString() + " não cadastrado", kVermelho);
    return false;
  }
  if (Nulo(tipo[0], "ID_INTEGRACAO_RAVEX") && !enviarTipoVeiculo(t, idApi, "enviarTipoVeiculo", tipo[0])) return false;
  // Read only now, so that TIPOVEICULOID holds the id the type may just have received. The first
  // row is used without a test for empty because this query asks the same view with the same
  // filter as TipoVeiculo, which has just returned a row.
  const std::vector<Linha> v = Veiculo(c, codigo);
  bool existe = false;
  // The document ends the address of the carrier lookup, so an owner without one skips it.
  // `existe` then stays false, and the vehicle's own id alone decides about the send below.
  if (!Nulo(v[0], "CNPJ_CPF")) {
    if (!localizarTransportadora(t, idApi, "localizarTransportadora", v[0], existe)) return false;
    if (!existe) t.exibirLog("Transportadora não localizada", kDestaque);
  }
  if (!existe && Nulo(v[0], "EQUIPAMENTOID")) return enviarVeiculoRavex(t, idApi, "enviarVeiculo", Veiculo(c, codigo)[0]);
  return true;
}

bool CadastraPedidoRavex(TF_IntegracaoMonitoramentoViagens& t, double idApi, double sequencialPedido) {
  db::Connection& c = t.Sessao();
  // Reads the order afresh at each call. The steps write ids to the client type, the client or the
  // delivery place and leave the row in memory as it was, so a step that needs an earlier step's
  // id has to work on a new copy. An order that is not found raises instead of giving an empty
  // row.
  const auto pedido = [&] {
    const std::vector<Linha> p = PedidoRavex(c, t.vCodigoEmpresa, sequencialPedido);
    if (p.empty()) throw std::runtime_error("Pedido " + db::Value(sequencialPedido).AsString() + " não encontrado");
    return p[0];
  };
  Linha p = pedido();
  if (Nulo(p, "TIPO_CLIENTE_INTEGRACAO_RAVEX")) {
    if (!enviarGrupoReferencia(t, idApi, "enviarGrupoReferencia", p)) return false;
    p = pedido();
  }
  // The city decides for both lookups: once it has an id, the state is not looked at. Otherwise
  // the state comes first, because ObterCidade puts the state's id in its address, and the row is
  // read again between the two.
  if (Nulo(p, "ID_CIDADE_RAVEX")) {
    if (Nulo(p, "ID_UF_RAVEX")) {
      if (!ObterEstado(t, idApi, "obterEstado", p)) return false;
      p = pedido();
    }
    if (Nulo(p, "ID_CIDADE_RAVEX")) {
      if (!ObterCidade(t, idApi, "obterCidade", p)) return false;
      p = pedido();
    }
  } else {
    t.exibirLog("Cidade e Estado já parametrizados...", kPreto);
  }
  if (Nulo(p, "CLIENTE_INTEGRACAO_RAVEX") && !enviarPontoReferencia(t, idApi, "enviarPontoReferencia", pedido()))
    return false;
  // The products come last, and the list is read in full before the first send. An error in the
  // middle loses nothing already done: on the next run the products stored before it have an id
  // and are passed over.
  for (const Linha& i : ItensPedidoRavex(c, t.vCodigoEmpresa, sequencialPedido))
    if (Nulo(i, "PRODUTO_INTEGRACAO_RAVEX") && !enviarProdutos(t, idApi, "enviarProdutos", i)) return false;
  return true;
}

}  // namespace ravex
