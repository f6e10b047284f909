/*
 * Sends the billed trip of one load list to Ravex level by level: the trip, its deliveries, its
 * invoices and their items. The id in a successful reply is written at once to the row it belongs
 * to, and the next level puts that id in its URL, so the levels have to run in this order. Those
 * id columns are also the memory between runs: a row that has one is skipped, a row without one is
 * sent again. Queries build the rows, the Corpo functions turn them into JSON, and the operations
 * post them through the form, which also holds the load list, the log and the error flag.
 * Cancelling the trip clears the same columns, so a later send starts from the beginning.
 */
#include "services/RavexViagem.h"

#include <nlohmann/json.hpp>

#include "foundation/CamposJson.h"
#include "platform/db/FormatFloat.h"
#include "platform/net/Http.h"
#include "services/MonitoramentoApisul.h"
#include "services/U_IntegracaoMonitoramentoViagens.h"

namespace ravex {

namespace {

using Json = nlohmann::ordered_json;

// Black marks progress and green success, red marks refusals and failures. The highlight colour is
// for results that are neither, such as a record not found or one already integrated.
constexpr int kPreto = kCorMonitoramentoPreto;
constexpr int kVermelho = kCorMonitoramentoVermelho;
constexpr int kVerde = kCorMonitoramentoVerde;
constexpr int kDestaque = kCorMonitoramentoDestaque;

// Endings of the failure lines: the two lookups use the first, the sends and the cancellation the
// second.
const char* const kVerifique = ", verifique no console de integração";
const char* const kVerique = ", verique no console de integração";

// Binds for the kRomaneio condition. The names must stay equal to its placeholders, and a query
// that uses the condition must name the load list table R. The load list number arrives as a
// double and is bound as an integer.
db::Params Chave(int empresa, double romaneio) {
  return {{"codigo_empresa", empresa}, {"sequencial_romaneio", static_cast<int64_t>(romaneio)}};
}

// The load list of the company (0: any), not cancelled.
const char* const kRomaneio =
    " R.SEQUENCIAL_ROMANEIO = :sequencial_romaneio AND (R.CODIGO_EMPRESA = :codigo_empresa OR :codigo_empresa = 0)"
    " AND COALESCE(R.SITUACAO, ' ') <> 'C'";

// The trip id of the trip row: "0" when not sent.
std::string IdViagem(const Linha& v) {
  // ViagemFaturada turns a missing trip id into 0 and an empty text becomes "0" here, so callers
  // test a single value for "not sent".
  const std::string id = Texto(v, "ID_MONITORAMENTO");
  return id.empty() ? "0" : id;
}


// The id a reply carries in "data", as the number the trip column holds.
int64_t IdNumerico(const std::string& data) {
  // A reply without a numeric id raises an exception before any UPDATE runs. enviarViagemFaturada
  // catches it and records it as a failed send, so the trip column never receives a text that is
  // not a number.
  long long v = 0;
  if (!db::TryStrToInt(data, v)) throw std::runtime_error("Resposta sem o id da viagem: " + data);
  return v;
}

}  // namespace

// --- Data sets ------------------------------------------------------------------------------------

std::vector<Linha> ViagemFaturada(db::Connection& c, int empresa, double romaneio) {
  // Template of a correlated sum over the invoices of the load list; "%s" is replaced by the
  // column, so s("PESO_BRUTO") gives SELECT SUM(N.PESO_BRUTO). A load list without invoices gets
  // NULL, not 0.
  const std::string soma = "(SELECT SUM(N.%s) FROM TALVO_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)";
  const auto s = [&](const char* coluna) { return Substitui(soma, "%s", coluna); };
  // The joins to parameters, equipment and owner are outer joins, so a load list lacking one of
  // them still comes back, with those Ravex ids NULL. The conditions at the end decide whether a
  // trip may be sent at all: a cancelled load list, a transshipment or an order with a returned
  // invoice gives no row, which EnviaViagemFaturada reports as a refusal.
  return Consulta(
      c,
      "SELECT R.SEQUENCIAL_ROMANEIO IDENTIFICADOR, 0 TEMPERATURAMINIMA, 0 TEMPERATURAMAXIMA, 'DIS' TIPO, " +
          s("PESO_BRUTO") + " PESOBRUTOTOTAL, " + s("PESO_LIQUIDO") + " PESOLIQUIDOTOTAL, " + s("VALOR_TOTAL") +
          " VALOR, " + s("QUANTIDADE_VOLUMES") +
          " QUANTIDADECAIXAS, R.KM_FINAL KMESTIMADO, 0 DIVISAOEMPRESARIAL, 0 ORIGEMID, 0 DESTINOID, 0 TABELAFRETEID,"
          " 0 MOTORISTAID, 0 VIAGEMPLANEJADAID, 0 PROJETOID, PR.ID_EMBARCADOR_RAVEX, PR.ID_EMPRESA_RAVEX UNIDADEID,"
          " PO.ID_INTEGRACAO_RAVEX COOPERATIVAID, PO.ID_INTEGRACAO_RAVEX TRANSPORTADORAID,"
          " EQ.ID_INTEGRACAO_RAVEX VEICULOID, COALESCE(R.ID_VIAGEM_MONITORAMENTO, 0) ID_MONITORAMENTO"
          " FROM TALVO_VEN.ROMANEIO R LEFT JOIN TALVO_VEN.PARAMETROS PR ON PR.CODIGO_EMPRESA = R.CODIGO_EMPRESA"
          " LEFT JOIN TALVO_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO"
          " LEFT JOIN TALVO_FRO.PROPRIETARIO PO ON PO.ID_PROPRIETARIO = EQ.ID_PROPRIETARIO WHERE" +
          std::string(kRomaneio) +
          " AND COALESCE(R.TRANSBORDO_CARGA, 0) = 0 AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.PEDIDO P"
          " JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
          " JOIN TALVO_MAT.NOTA_DEVOLUCAO D ON D.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"
          " WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)",
      Chave(empresa, romaneio));
}

// One row per order, numbered against the loading order: orders loaded as 1, 2 and 3 get SEQUENCIA
// 3, 2 and 1, and equal positions are settled by the order number. Coordinates, city and district
// are chosen by whether a delivery place exists, not column by column, so a delivery place with an
// empty latitude is never mixed with the customer's longitude.
std::vector<Linha> Entregas(db::Connection& c, int empresa, double romaneio) {
  const std::string soma = "(SELECT SUM(N.%s) FROM TALVO_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)";
  return Consulta(
      c,
      "SELECT ROW_NUMBER() OVER (ORDER BY P.ORDEM_CARREGAMENTO DESC, P.SEQUENCIAL_PEDIDO) SEQUENCIA,"
      " 1 QUANTIDADEESTIMADANOTASFISCAIS,"
      " CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.LATITUDE ELSE LE.LATITUDE END LATITUDE,"
      " CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.LONGITUDE ELSE LE.LONGITUDE END LONGITUDE, " +
          Substitui(soma, "%s", "PESO_BRUTO") + " PESO_BRUTO, " + Substitui(soma, "%s", "PESO_LIQUIDO") +
          " PESO_LIQUIDO, TC.DESCRICAO TIPOCLIENTE,"
          " CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.CIDADE || '/' || C.UF"
          " ELSE LE.CIDADE || '/' || LE.UF END CIDADE,"
          " CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.BAIRRO ELSE LE.BAIRRO END BAIRRO,"
          " C.ID_INTEGRACAO_RAVEX PONTOREFERENCIAID, P.SEQUENCIAL_PEDIDO, P.ID_ENTREGA_MONITORAMENTO"
          " FROM TALVO_VEN.PEDIDO P JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
          " JOIN TALVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
          " LEFT JOIN TALVO_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA"
          " LEFT JOIN TALVO_FIN.TIPO_CLIENTE TC ON TC.SEQUENCIAL_TIPO_CLIENTE = C.SEQUENCIAL_TIPO_CLIENTE WHERE" +
          kRomaneio + " ORDER BY SEQUENCIA",
      Chave(empresa, romaneio));
}

// Needs the trip and the deliveries to be stored first, as each row carries their Ravex ids for
// the invoice's URL. NUMEROPEDIDO is the Ravex id of the delivery, not the number of the order.
// Just invoices in situation 'A' are taken. The transport document is the one with the lowest id
// among those in situation 'A', so an invoice linked to documents 70 and 75 comes back once, with
// 70, instead of twice.
std::vector<Linha> NotasFiscais(db::Connection& c, int empresa, double romaneio) {
  return Consulta(
      c,
      "SELECT 1 SEQUENCIA, 'E' TIPOOCORRENCIA, NF.NUMERO_DOCUMENTO NUMERO, NF.SERIE_DOCUMENTO SERIE,"
      " N.PESO_BRUTO, N.PESO_LIQUIDO, N.VALOR_TOTAL VALOR, N.QUANTIDADE_VOLUMES QUANTIDADECAIXAS,"
      " CT.NUMERO_DOCUMENTO NUMEROCTE, CT.DATA_EMISSAO DATAEMISSAOCTE, COALESCE(CT.VALOR_TOTAL_CARGA, 0) VALORCTE,"
      " PR.ID_EMBARCADOR_RAVEX REMETENDEID, N.QUANTIDADE_VOLUMES QUANTIDADEESTIMADAITENS,"
      " COALESCE(R.ID_VIAGEM_MONITORAMENTO, 0) ID_VIAGEM_MONITORAMENTO, P.ID_ENTREGA_MONITORAMENTO NUMEROPEDIDO,"
      " NF.ID_INTEGRACAO_MONITORAMENTO ID_MONITORAMENTO_NOTA, NF.ID_NOTA_FISCAL"
      " FROM TALVO_MAT.NOTA_SAIDA N JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO"
      " JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND NF.SITUACAO = 'A'"
      " LEFT JOIN TALVO_VEN.PARAMETROS PR ON PR.CODIGO_EMPRESA = R.CODIGO_EMPRESA"
      " LEFT JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"
      " LEFT JOIN TALVO_FIS.CTE CT ON CT.ID_CTE = (SELECT MIN(V.ID_CTE) FROM TALVO_FIS.CTE_VIAGEM_PEDIDO V"
      " JOIN TALVO_FIS.CTE C2 ON C2.ID_CTE = V.ID_CTE AND C2.SITUACAO = 'A'"
      " WHERE V.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) WHERE" +
          std::string(kRomaneio) + " ORDER BY NF.ID_NOTA_FISCAL",
      Chave(empresa, romaneio));
}

// Items of one invoice, numbered from 1. The load list condition still applies, so an invoice
// outside that load list gives no rows. An item sold in KG weighs its own quantity; another unit
// is multiplied by the product's weight: 10 boxes of 2.5 give 25 as gross weight. The product is
// an outer join, so an item without one stays in the list with PRODUTOID NULL.
std::vector<Linha> ItensNotaFiscal(db::Connection& c, int empresa, double romaneio, double idNotaFiscal) {
  db::Params p = Chave(empresa, romaneio);
  // The invoice key joins the two shared binds, because the query uses all three placeholders.
  p.push_back({"id_nota_fiscal", static_cast<int64_t>(idNotaFiscal)});
  return Consulta(
      c,
      "SELECT ROW_NUMBER() OVER (ORDER BY N.SEQUENCIAL_NOTA_SAIDA, I.NUMERO_ITEM, I.ID_ITEM_NOTA_FISCAL) SEQUENCIA,"
      " ROW_NUMBER() OVER (ORDER BY N.SEQUENCIAL_NOTA_SAIDA, I.NUMERO_ITEM, I.ID_ITEM_NOTA_FISCAL) PRIORIDADE,"
      " I.CODIGO_PRODUTO REFERENCIAITEM, I.DESCRICAO DESCRICAOITEM, I.UNIDADE, I.VALOR_UNITARIO VALORUNITARIO,"
      " I.QUANTIDADE_VOLUMES QUANTIDADE,"
      " CASE WHEN I.UNIDADE = 'KG' THEN I.QUANTIDADE ELSE I.QUANTIDADE * PD.PESO_BRUTO END PESOBRUTO,"
      " CASE WHEN I.UNIDADE = 'KG' THEN I.QUANTIDADE ELSE I.QUANTIDADE * PD.PESO_BRUTO END PESOLIQUIDO,"
      " PD.ID_INTEGRACAO_RAVEX PRODUTOID, I.ID_ITEM_NOTA_FISCAL ID_ITEM_NOTA, I.ID_INTEGRACAO_MONITORAMENTO"
      " FROM TALVO_NFE.ITEM_NOTA_FISCAL I JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL"
      " JOIN TALVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA"
      " JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO"
      " LEFT JOIN TALVO_VEN.PRODUTO PD ON PD.CODIGO_PRODUTO = I.CODIGO_PRODUTO"
      " WHERE I.ID_NOTA_FISCAL = :id_nota_fiscal AND" +
          std::string(kRomaneio) + " ORDER BY SEQUENCIA",
      p);
}

// --- Bodies -----------------------------------------------------------------------------------------

std::string CorpoViagemFaturada(const Linha& v, db::TDateTime agora) {
  // The ordered JSON type keeps the fields in the order they are assigned here; moving a line
  // moves the field in the body.
  Json j;
  j["identificador"] = Texto(v, "IDENTIFICADOR");
  // The trip is estimated to last one day: dates are counted in days, so adding 1 gives the same
  // time on the next day.
  j["estimativaInicio"] = DataIso(agora);
  j["estimativaFim"] = DataIso(agora + 1);
  j["temperaturaMinima"] = Texto(v, "TEMPERATURAMINIMA");
  j["temperaturaMaxima"] = Texto(v, "TEMPERATURAMAXIMA");
  j["produto"] = "";
  j["observacoes"] = "";
  j["tipo"] = Texto(v, "TIPO");
  j["pesoBrutoTotal"] = ComPonto(v, "PESOBRUTOTOTAL");
  j["pesoLiquidoTotal"] = ComPonto(v, "PESOLIQUIDOTOTAL");
  j["valor"] = ComPonto(v, "VALOR");
  j["numeroOrdemCarregamento"] = "";
  j["kmEstimado"] = Texto(v, "KMESTIMADO");
  j["quantidadeCaixas"] = Texto(v, "QUANTIDADECAIXAS");
  j["possuiOrdemEspecial"] = false;
  j["divisaoEmpresarial"] = Texto(v, "DIVISAOEMPRESARIAL");
  j["computarIndicador"] = true;
  // Here the JSON name is also the name the column is read by, so an alias in ViagemFaturada, such
  // as ORIGEMID, cannot be renamed without changing these lists. embarcadorId stands apart because
  // its column is called differently, and between the two loops to keep its place in the body.
  for (const char* k : {"origemId", "destinoId", "tabelaFreteId", "motoristaId"}) j[k] = Texto(v, k);
  j["embarcadorId"] = Texto(v, "ID_EMBARCADOR_RAVEX");
  for (const char* k : {"unidadeId", "cooperativaId", "transportadoraId", "veiculoId", "viagemPlanejadaId", "projetoId"})
    j[k] = Texto(v, k);
  return j.dump();
}

// Body of one delivery from a row of Entregas. The estimated and scheduled dates are present as
// explicit nulls rather than left out, and the weights are the sums over the invoices of the
// order.
std::string CorpoEntrega(const Linha& e) {
  Json j;
  j["sequencia"] = Texto(e, "SEQUENCIA");
  j["quantidadeEstimadaNotasFiscais"] = Texto(e, "QUANTIDADEESTIMADANOTASFISCAIS");
  j["latitude"] = Texto(e, "LATITUDE");
  j["longitude"] = Texto(e, "LONGITUDE");
  j["dataEstimadaInicioEntrega"] = nullptr;
  j["dataEstimadaFimEntrega"] = nullptr;
  j["pesoBruto"] = ComPonto(e, "PESO_BRUTO");
  j["pesoLiquido"] = ComPonto(e, "PESO_LIQUIDO");
  j["cubagem"] = 0;
  j["tipoCliente"] = Texto(e, "TIPOCLIENTE");
  j["cidade"] = Texto(e, "CIDADE");
  j["bairro"] = Texto(e, "BAIRRO");
  j["pontoReferenciaId"] = Texto(e, "PONTOREFERENCIAID");
  j["agendamentoDataHora"] = nullptr;
  return j.dump();
}

std::string CorpoNotaFiscal(const Linha& n) {
  Json j;
  j["sequencia"] = Texto(n, "SEQUENCIA");
  j["numero"] = Texto(n, "NUMERO");
  j["serie"] = Texto(n, "SERIE");
  j["tipoOperacao"] = Texto(n, "TIPOOCORRENCIA");
  j["estimativaInicio"] = nullptr;
  j["estimativaFim"] = nullptr;
  j["pesoBruto"] = ComPonto(n, "PESO_BRUTO");
  j["pesoLiquido"] = ComPonto(n, "PESO_LIQUIDO");
  j["cubagem"] = 0;
  j["valor"] = ComPonto(n, "VALOR");
  j["quantidadeCaixas"] = ComPonto(n, "QUANTIDADECAIXAS");
  j["observacoes"] = nullptr;
  j["numeroOrdem"] = nullptr;
  j["ordemEspecial"] = false;
  // The three transport document fields exist just for an invoice that has such a document;
  // otherwise the keys are left out altogether, not sent as null.
  if (!Nulo(n, "NUMEROCTE")) {
    j["numeroCte"] = Texto(n, "NUMEROCTE");
    // DataIso takes a number, so the date is read from the row itself instead of through Texto. A
    // missing or NULL date becomes an empty string.
    const auto it = n.find("DATAEMISSAOCTE");
    j["dataEmissaoCte"] = it == n.end() || it->second.IsNull() ? std::string() : DataIso(it->second.AsFloat());
    j["valorCte"] = ComPonto(n, "VALORCTE");
  }
  j["remetenteId"] = Texto(n, "REMETENDEID");
  j["quantidadeEstimadaItens"] = ComPonto(n, "QUANTIDADEESTIMADAITENS");
  j["gerenteId"] = 0;
  j["supervisorId"] = 0;
  j["vendedorId"] = 0;
  // Carries the Ravex id of the delivery, the same value that enviarNotasFiscais puts in the URL.
  j["numeroPedido"] = Texto(n, "NUMEROPEDIDO");
  return j.dump();
}

// Body of one item from a row of ItensNotaFiscal. quantidade is the number of volumes, since that
// query names QUANTIDADE_VOLUMES as QUANTIDADE; the invoiced quantity reaches Ravex through the
// weights.
std::string CorpoItemNotaFiscal(const Linha& i) {
  Json j;
  j["sequencia"] = Texto(i, "SEQUENCIA");
  j["referenciaItem"] = Texto(i, "REFERENCIAITEM");
  j["descricaoItem"] = Texto(i, "DESCRICAOITEM");
  j["unidade"] = Texto(i, "UNIDADE");
  j["valorUnitario"] = ComPonto(i, "VALORUNITARIO");
  j["quantidade"] = ComPonto(i, "QUANTIDADE");
  j["pesoBruto"] = ComPonto(i, "PESOBRUTO");
  j["pesoLiquido"] = ComPonto(i, "PESOLIQUIDO");
  j["prioridade"] = Texto(i, "PRIORIDADE");
  j["validoAte"] = nullptr;
  j["dataFabricacao"] = nullptr;
  j["produtoId"] = Texto(i, "PRODUTOID");
  return j.dump();
}

// --- Operations -------------------------------------------------------------------------------------

bool localizarViagemFaturadaIdentificador(TF_IntegracaoMonitoramentoViagens& t, double idApi,
                                          const std::string& recurso, const Linha& viagem) {
  // The result tells whether the question could be asked, not whether the trip was found: "not
  // found" also returns true. False means there was no resource or an exception came up. The
  // caller decides on sending by the stored trip id, not by this answer.
  t.exibirLog("Localizando Viagem Faturada", kPreto);
  TParametrosIntegracao p;
  if (!RecursoRavex(t, idApi, recurso, "localizarViagemFaturadaIdentificador", false, p)) return false;
  try {
    // The lookup key is the load list number, appended to the end of the resource path; it is the
    // same value the trip was sent with as identificador.
    const auto r = t.Executa("GET", p.recurso + Texto(viagem, "IDENTIFICADOR"), "");
    if (Sucesso(r.status, r.texto)) {
      t.exibirLog("Viagem Faturada encontrada", kVerde);
      t.GravaLogIntegracao(recurso, 0, "Localiza Viagem Faturada", r.texto, "{}", t.Romaneio(), r.status, idApi);
    } else {
      t.exibirLog("Viagem Faturada não encontrada", kDestaque);
    }
    return true;
  } catch (const std::exception& e) {
    t.Falha(StatusDoErro(e), "localizarViagemFaturadaIdentificador", "{}", "Localiza Viagem Faturada Pendente");
    t.exibirLog("Atenção! Falha no Localiza Viagem Faturada - " + TextoDoErro(t, e) + kVerifique, kVermelho);
    t.vErro = true;
    return false;
  }
}

bool enviarViagemFaturada(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso,
                          const Linha& viagem) {
  t.exibirLog("Enviando Viagem Faturada", kPreto);
  TParametrosIntegracao p;
  if (!RecursoRavex(t, idApi, recurso, "enviarViagemFaturada", false, p)) return false;
  // The start of the trip is taken from the database clock, so it does not depend on the clock of
  // the machine running the form.
  const db::Value agora = t.Sessao().QueryValue("SELECT SYSDATE FROM DUAL");
  const std::string corpo = CorpoViagemFaturada(viagem, agora.AsFloat());
  try {
    const auto r = t.Executa("POST", p.recurso, corpo);
    // A refusal shows Ravex's reply as it came and raises the error flag, but makes no failure
    // record; that is kept for exceptions.
    if (!Sucesso(r.status, r.texto)) {
      t.exibirLog(r.texto, kVermelho);
      t.vErro = true;
      return false;
    }
    const int64_t id = IdNumerico(getCamposJsonString(r.texto, "data"));
    // The id has to be in the row before the deliveries start, because EnviaViagemFaturada reads
    // the trip again from the database to build their URLs.
    t.Sessao().ExecuteWith("UPDATE TALVO_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = :id WHERE SEQUENCIAL_ROMANEIO = :r",
                           {{"id", id}, {"r", static_cast<int64_t>(t.vSequencialRomaneio)}});
    t.exibirLog("Viagem Faturada enviada com sucesso", kVerde);
    t.GravaLogIntegracao(recurso, 0, "Confirmação de Envio de Viagem Faturada Concluído", r.texto, corpo, "", r.status,
                         idApi);
    return true;
  } catch (const std::exception& e) {
    t.Falha(StatusDoErro(e), "enviarViagemFaturada", corpo, "Envio de Viagem Faturada Pendente");
    t.exibirLog("Atenção! Falha no Envio de Viagem Faturada - " + TextoDoErro(t, e) + kVerique, kVermelho);
    t.vErro = true;
    return false;
  }
}

// Like the trip's lookup, returns true for a delivery that was not found; false is left for a
// missing resource or an exception, and it ends the whole send.
bool localizarEntrega(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso,
                      const Linha& viagem, const Linha& entrega) {
  TParametrosIntegracao p;
  if (!RecursoRavex(t, idApi, recurso, "localizarEntrega", false, p)) return false;
  // Both ids replace placeholders inside the resource path: with trip 812,
  // ":id_viagem_monitoramento" becomes 812. The second placeholder speaks of the order, but what
  // goes in is the Ravex id of the customer as reference point.
  std::string url = Substitui(p.recurso, ":id_viagem_monitoramento", IdViagem(viagem));
  url = Substitui(url, ":id_integracao_ravex_pedido", Texto(entrega, "PONTOREFERENCIAID"));
  try {
    const auto r = t.Executa("GET", url, "");
    if (Sucesso(r.status, r.texto)) {
      t.exibirLog("Entrega encontrada", kVerde);
      t.GravaLogIntegracao(recurso, 0, "Localiza Entrega", r.texto, "{}", t.Romaneio(), r.status, idApi);
    } else {
      t.exibirLog("Entrega não encontrada", kDestaque);
    }
    return true;
  } catch (const std::exception& e) {
    t.Falha(StatusDoErro(e), "localizarEntrega", "{}", "Localiza Entrega Pendente");
    t.exibirLog("Atenção! Falha no Localiza Entrega - " + TextoDoErro(t, e) + kVerifique, kVermelho);
    t.vErro = true;
    return false;
  }
}

// The trip row must have been read after the trip was stored; an older row would put "0" in the
// URL. Any false result, a refusal included, stops the deliveries that follow.
bool enviarEntrega(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso, const Linha& viagem,
                   const Linha& entrega) {
  TParametrosIntegracao p;
  if (!RecursoRavex(t, idApi, recurso, "enviarEntrega", false, p)) return false;
  const std::string corpo = CorpoEntrega(entrega);
  const std::string pedido = Texto(entrega, "SEQUENCIAL_PEDIDO");
  try {
    const auto r = t.Executa("POST", Substitui(p.recurso, ":id_viagem_monitoramento", IdViagem(viagem)), corpo);
    if (!Sucesso(r.status, r.texto)) {
      t.exibirLog(r.texto, kVermelho);
      t.vErro = true;
      return false;
    }
    // The id is bound as the text found in the reply, unlike the trip's, which IdNumerico converts
    // first. From here on the order counts as integrated and NotasFiscais returns this id for its
    // invoices.
    t.Sessao().ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = :id WHERE SEQUENCIAL_PEDIDO = :p",
                           {{"id", getCamposJsonString(r.texto, "data")}, {"p", pedido}});
    t.exibirLog("Entrega enviada com sucesso", kVerde);
    t.GravaLogIntegracao(recurso, 0, "Confirmação de Envio de Entrega Concluído", r.texto, corpo, pedido, r.status, idApi);
    return true;
  } catch (const std::exception& e) {
    t.Falha(StatusDoErro(e), "enviarEntrega", corpo, "Envio de Entrega Pendente");
    t.exibirLog("Atenção! Falha no Envio de Entrega - " + TextoDoErro(t, e) + kVerique, kVermelho);
    t.vErro = true;
    return false;
  }
}

bool enviarNotasFiscais(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso,
                        const Linha& nota) {
  TParametrosIntegracao p;
  // This call stands before the try and its result is not tested, so an exception from it goes to
  // the caller instead of the catch below.
  RecursoRavex(t, idApi, recurso, "enviarNotasFiscais", true, p);
  const std::string corpo = CorpoNotaFiscal(nota);
  const std::string idNota = Texto(nota, "ID_NOTA_FISCAL");
  std::string url = Substitui(p.recurso, ":id_viagem_monitoramento", Texto(nota, "ID_VIAGEM_MONITORAMENTO"));
  url = Substitui(url, ":id_entrega_monitoramento", Texto(nota, "NUMEROPEDIDO"));
  try {
    const auto r = t.Executa("POST", url, corpo);
    // A refusal is thrown so that it shares the path of a real failure: failure record, red line
    // and false, which ends the run. The error flag is not raised here, unlike in the trip and
    // delivery sends.
    if (!Sucesso(r.status, r.texto)) throw std::runtime_error(r.texto);
    t.Sessao().ExecuteWith(
        "UPDATE TALVO_NFE.NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = :id WHERE ID_NOTA_FISCAL = :n",
        {{"id", getCamposJsonString(r.texto, "data")}, {"n", idNota}});
    t.exibirLog("Nota Fiscal enviada com sucesso", kVerde);
    t.GravaLogIntegracao(recurso, 0, "Confirmação de Envio de Nota Fiscal Concluído", r.texto, corpo, idNota, r.status,
                         idApi);
    // The invoice as stored now (its id), then its items without one.
    Linha enviada = nota;
    // The row was read before the send and its invoice id is still NULL, while the items need that
    // id in their URL. The copy gets it without changing the caller's row.
    enviada["ID_MONITORAMENTO_NOTA"] = db::Value(getCamposJsonString(r.texto, "data"));
    t.exibirLog("Enviando Itens da Nota Fiscal", kPreto);
    for (const Linha& i :
         ItensNotaFiscal(t.Sessao(), t.vCodigoEmpresa, t.vSequencialRomaneio, db::Value(idNota).AsFloat())) {
      const std::string item = Texto(i, "ID_ITEM_NOTA");
      // Items that already have an id are passed over, so repeating a run does not post them
      // twice.
      if (!Nulo(i, "ID_INTEGRACAO_MONITORAMENTO")) {
        t.exibirLog("Item Nota Fiscal: " + item + " já está integrado com Ravex", kDestaque);
        continue;
      }
      t.exibirLog("Item Nota Fiscal: " + item, kPreto);
      // A false here means an exception, not a refusal. It stops the remaining items of this
      // invoice, but the invoice itself is stored and the function still returns true, so the
      // caller goes on with the next invoice. The skipped items keep no id and are taken up by the
      // next run.
      if (!enviarItensNotasFiscais(t, idApi, "enviarItensNotasFiscais", enviada, i)) break;
    }
    return true;
  } catch (const std::exception& e) {
    t.Falha(StatusDoErro(e), "enviarNotasFiscais", corpo, "Envio de Notas Fiscais Pendente");
    t.exibirLog("Atenção! Falha no Envio de Notas Fiscais - " + TextoDoErro(t, e) + kVerique, kVermelho);
    return false;
  }
}

// The invoice row must already hold its Ravex id, either the copy made in enviarNotasFiscais or a
// row read after the invoice was integrated, because the URL names trip, delivery and invoice.
bool enviarItensNotasFiscais(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso,
                             const Linha& nota, const Linha& item) {
  TParametrosIntegracao p;
  RecursoRavex(t, idApi, recurso, "enviarItensNotasFiscais", true, p);
  const std::string corpo = CorpoItemNotaFiscal(item);
  const std::string idItem = Texto(item, "ID_ITEM_NOTA");
  std::string url = Substitui(p.recurso, ":id_viagem_monitoramento", Texto(nota, "ID_VIAGEM_MONITORAMENTO"));
  url = Substitui(url, ":id_entrega_monitoramento", Texto(nota, "NUMEROPEDIDO"));
  url = Substitui(url, ":id_integracao_monitoramento_nota", Texto(nota, "ID_MONITORAMENTO_NOTA"));
  try {
    const auto r = t.Executa("POST", url, corpo);
    // One refused item does not hold back the others: it is shown in red and the result stays
    // true. Its id column remains NULL, which lets the next run retry it and keeps the final check
    // of EnviaViagemFaturada from calling the trip complete.
    if (!Sucesso(r.status, r.texto)) {
      t.exibirLog(r.texto, kVermelho);
      return true;
    }
    t.Sessao().ExecuteWith(
        "UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = :id WHERE ID_ITEM_NOTA_FISCAL = :i",
        {{"id", getCamposJsonString(r.texto, "data")}, {"i", idItem}});
    t.exibirLog("Itens da Nota Fiscal enviado com sucesso...", kVerde);
    t.GravaLogIntegracao(recurso, 0, "Envio Itens da Nota Fiscal Concluído", r.texto, corpo, idItem, r.status, idApi);
    return true;
  } catch (const std::exception& e) {
    t.Falha(StatusDoErro(e), "enviarItensNotasFiscais", corpo, "Envio de Itens da Nota Fiscal Pendente");
    t.exibirLog("Atenção! Falha no Envio de Itens da Nota Fiscal - " + TextoDoErro(t, e) + kVerique, kVermelho);
    return false;
  }
}

bool cancelarViagemFaturada(TF_IntegracaoMonitoramentoViagens& t, double idApi, const std::string& recurso) {
  t.exibirLog("Cancelando Viagem Faturada", kPreto);
  TParametrosIntegracao p;
  RecursoRavex(t, idApi, recurso, "cancelarViagemFaturada", true, p);
  db::Connection& c = t.Sessao();
  const std::vector<Linha> v = ViagemFaturada(c, t.vCodigoEmpresa, t.vSequencialRomaneio);
  const std::string viagem = v.empty() ? std::string("0") : IdViagem(v[0]);
  // With no stored trip id there is nothing to name in the request, so the run ends here without
  // calling Ravex, and that counts as success.
  if (viagem == "0") {
    t.exibirLog("Viagem Faturada não está integrada com Ravex", kDestaque);
    return true;
  }
  const std::string corpo = R"({"motivoId":20020})";
  try {
    const auto r = t.Executa("PUT", Substitui(p.recurso, ":id_viagem_monitoramento", viagem), corpo);
    // A refused cancellation leaves all stored ids in place and still returns true. The reply is
    // shown if it states "success" as false.
    if (!Sucesso(r.status, r.texto)) {
      if (getCamposJsonString(r.texto, "success") == "false") t.exibirLog(r.texto, kVermelho);
      return true;
    }
    // The four kinds of id together: all cleared or none.
    const bool propria = !c.InTransaction();
    // A transaction is opened just when the caller has none. Inside a caller's transaction neither
    // the commit nor the rollback below runs, and both stay with the caller.
    if (propria) c.StartTransaction();
    try {
      const int64_t romaneio = static_cast<int64_t>(t.vSequencialRomaneio);
      c.ExecuteWith("UPDATE TALVO_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = NULL WHERE SEQUENCIAL_ROMANEIO = :r",
                    {{"r", romaneio}});
      // Entregas and NotasFiscais select by load list and not by Ravex id, so they still find
      // their rows after the trip id has been cleared above.
      for (const Linha& e : Entregas(c, t.vCodigoEmpresa, t.vSequencialRomaneio))
        c.ExecuteWith("UPDATE TALVO_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = NULL WHERE SEQUENCIAL_PEDIDO = :p",
                      {{"p", Texto(e, "SEQUENCIAL_PEDIDO")}});
      for (const Linha& n : NotasFiscais(c, t.vCodigoEmpresa, t.vSequencialRomaneio)) {
        const std::string nota = Texto(n, "ID_NOTA_FISCAL");
        c.ExecuteWith("UPDATE TALVO_NFE.NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = NULL WHERE ID_NOTA_FISCAL = :n",
                      {{"n", nota}});
        // The items are cleared by their invoice, in one statement per invoice, without reading
        // them first.
        c.ExecuteWith("UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = NULL"
                      " WHERE ID_NOTA_FISCAL = :n",
                      {{"n", nota}});
      }
      if (propria) c.Commit();
    } catch (...) {
      // The exception goes on to the outer catch, which writes the failure record and the red line
      // after the ids have been restored by the rollback.
      if (propria) c.Rollback();
      throw;
    }
    t.exibirLog("Viagem Faturada cancelada com sucesso", kVerde);
    t.GravaLogIntegracao(recurso, 0, "Cancelamento Viagem Faturada Concluído", r.texto, corpo, "", r.status, idApi);
    return true;
  } catch (const std::exception& e) {
    t.Falha(StatusDoErro(e), "cancelarViagemFaturada", corpo, "Cancelamento Viagem Faturada Pendente");
    t.exibirLog("Atenção! Falha no Cancelamento da Viagem Faturada - " + TextoDoErro(t, e) + kVerique, kVermelho);
    return false;
  }
}

// --- The send ---------------------------------------------------------------------------------------

void EnviaViagemFaturada(TF_IntegracaoMonitoramentoViagens& t, double idApi) {
  db::Connection& c = t.Sessao();
  const int empresa = t.vCodigoEmpresa;
  const double romaneio = t.vSequencialRomaneio;
  std::vector<Linha> v = ViagemFaturada(c, empresa, romaneio);
  // Nothing has been sent at this point, and vViagemFaturada keeps the value it had before the
  // call, as it does on each early return below.
  if (v.empty()) {
    t.exibirLog("Romaneio " + t.Romaneio() +
                    " não pode ser enviado à Ravex: está cancelado, é de transbordo ou tem nota devolvida",
                kVermelho);
    return;
  }
  if (!localizarViagemFaturadaIdentificador(t, idApi, "localizarViagemFaturadaIdentificador", v[0])) return;
  // The id in the database decides, not the lookup: a trip with an id goes straight on to its
  // deliveries, which is how an interrupted run is resumed.
  if (IdViagem(v[0]) == "0") {
    if (!enviarViagemFaturada(t, idApi, "enviarViagemFaturada", v[0])) return;
  } else {
    t.exibirLog("Viagem já está integrado com Ravex", kDestaque);
  }
  // The flag belongs to the form, so an error raised outside the two calls above stops the run
  // here too.
  if (t.vErro) return;
  // Read again because the first row was taken before the send and still says 0; the delivery URLs
  // need the id that was just stored.
  v = ViagemFaturada(c, empresa, romaneio);
  for (const Linha& e : Entregas(c, empresa, romaneio)) {
    const std::string pedido = Texto(e, "SEQUENCIAL_PEDIDO");
    t.exibirLog("Localizando Entrega: " + pedido, kPreto);
    if (!localizarEntrega(t, idApi, "localizarEntrega", v[0], e)) return;
    t.exibirLog("Enviando Entrega", kPreto);
    // Orders without a delivery id are posted now. The lookup before it runs for each order,
    // integrated or not.
    if (Nulo(e, "ID_ENTREGA_MONITORAMENTO") && !t.vErro) {
      t.exibirLog("Entrega do pedido: " + pedido, kPreto);
      if (!enviarEntrega(t, idApi, "enviarEntregas", v[0], e)) return;
    } else {
      t.exibirLog(pedido.empty() || pedido == "0" ? "Entrega já está integrado com Ravex"
                                                  : "Entrega do pedido: " + pedido + " já está integrado com Ravex",
                  kDestaque);
    }
  }
  if (t.vErro) return;
  t.exibirLog("Enviando Notas Fiscais", kPreto);
  // This query must not move above the deliveries: its rows carry the trip and delivery ids as
  // stored at the moment of reading, and enviarNotasFiscais puts them in the URL unchanged.
  for (const Linha& n : NotasFiscais(c, empresa, romaneio)) {
    const std::string texto = "Nota Fiscal Documento: " + Texto(n, "NUMERO") + " Série: " + Texto(n, "SERIE");
    if (Nulo(n, "ID_MONITORAMENTO_NOTA")) {
      t.exibirLog(texto, kPreto);
      // enviarNotasFiscais also sends the items of the invoice, so a new invoice is done after
      // this call and skips the item check below.
      if (!enviarNotasFiscais(t, idApi, "enviarNotasFiscais", n)) return;
      continue;
    }
    t.exibirLog(texto + " já está integrado com Ravex", kDestaque);
    t.exibirLog("Verificando Itens Pendentes de Nota Fiscal Integrada", kPreto);
    // An invoice integrated by an earlier run may have items that were refused or never reached;
    // those are sent now. The row already has the invoice id, so it can be passed on as it is.
    for (const Linha& i : ItensNotaFiscal(c, empresa, romaneio, db::Value(Texto(n, "ID_NOTA_FISCAL")).AsFloat())) {
      const std::string item = Texto(i, "ID_ITEM_NOTA");
      if (!Nulo(i, "ID_INTEGRACAO_MONITORAMENTO")) {
        t.exibirLog("Item Nota Fiscal: " + item + " já está integrado com Ravex", kDestaque);
        continue;
      }
      t.exibirLog("Item Nota Fiscal: " + item, kPreto);
      // Here an exception on an item ends the whole run, while for an invoice sent in this run it
      // ends just that invoice's items.
      if (!enviarItensNotasFiscais(t, idApi, "enviarItensNotasFiscais", n, i)) return;
    }
  }
  t.exibirLog("Notas Fiscal Concluída", kVerde);
  // The unattended senders report the trip as sent once every invoice and item has its id.
  bool completa = true;
  // Checked against the database and not against the results above, since a refused item returns
  // true. With two invoices of three items each and one item refused, five of the six items have
  // an id and the trip is not complete.
  for (const Linha& n : NotasFiscais(c, empresa, romaneio)) {
    completa = completa && !Nulo(n, "ID_MONITORAMENTO_NOTA");
    for (const Linha& i : ItensNotaFiscal(c, empresa, romaneio, db::Value(Texto(n, "ID_NOTA_FISCAL")).AsFloat()))
      completa = completa && !Nulo(i, "ID_INTEGRACAO_MONITORAMENTO");
  }
  t.vViagemFaturada = completa;
}

}  // namespace ravex
