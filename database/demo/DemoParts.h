#pragma once
// The demo company's rows, one function per subsystem, each in its own
// Demo<Area>.cpp. BuildDemoDatabase calls them in this order inside one
// transaction; a later area may read the rows of an earlier one.
#include <string>

#include "database/demo/DemoRelogio.h"
#include "platform/db/Connection.h"
#include "platform/db/Params.h"

namespace database::demo {

// A day bound as a date parameter.
inline db::Param DataParam(const char* nome, double dia) { return db::Param{nome, db::Value(dia), true}; }

// DemoEmpresas.cpp: a company (with the demo user allowed in it) and its
// invoice sequence, each added only when missing.
void EmpresaDemo(db::Connection& c, const std::string& user, int codigo, const std::string& nome,
                 const std::string& fantasia, const std::string& cidade);
void SequenciaDemo(db::Connection& c, int empresa, int sequencia);

void SeedRegistry(db::Connection& c, const std::string& user);  // entities, roles, postal codes
// The last step: every client an order or an invoice names has its registry entity.
void SeedEntidadesClientes(db::Connection& c);
// load lists, orders, invoices, billing dates; the supervisor login only with a password
void SeedBilling(db::Connection& c, const std::string& user, const std::string& supervisorPassword);
// the carriers' CT-e and MDF-e settings, series, insurance, certificate, a card-paid subcontractor
void SeedTransportadoras(db::Connection& c, const std::string& user);
void SeedOrders(db::Connection& c, const std::string& user);    // order entry
void SeedOrderItems(db::Connection& c, const std::string& user);  // item entry: prices, stock, boxes and pallets
void SeedFinance(db::Connection& c, const std::string& user);   // banks, titles, slips
// The slip counters (an account's, a bank's NUMERO_BOLETO) at least at the highest "nosso número"
// the demo's titles of that account or bank hold: the next slip drawn is a new number. The last step.
void ContadoresBoletoAcimaDosTitulos(db::Connection& c);
// Each company's printed-invoice counter (NOTA_SAIDA_SEQUENCIA) at least at the highest number its
// paper invoices (species NF) hold once printed, cancelled or denied: the next invoice printed
// takes a new number.
// The last step, beside the slip counters.
void ContadoresNotaAcimaDasNotas(db::Connection& c);
void SeedFornecedores(db::Connection& c, const std::string& user);  // the suppliers' payment, receiving and block data
void SeedPecuaristas(db::Connection& c, const std::string& user);  // the ranchers' Funrural, cards, documents, processes
void SeedAgentes(db::Connection& c, const std::string& user);  // the agents' types, commission, team, substitutes
void SeedTitulosPagar(db::Connection& c, const std::string& user);  // titles to pay of company 1
// the payment modalities of company 1's titles and the banks that pay them
void SeedModalidadesPagar(db::Connection& c, const std::string& user);
// commitments, cost objects and an apportionment table of the user, occurrence types
void SeedTitulosPagarDistribuicao(db::Connection& c, const std::string& user);
// the staff records of the employees, their companies and subordinates, the cost-object tree
void SeedFuncionarios(db::Connection& c, const std::string& user);
void SeedFornecedorMarchant(db::Connection& c);  // after the clients' entities: the merchant as a supplier
void SeedDocuments(db::Connection& c, const std::string& user); // electronic documents, taxpayer cache
void SeedModelosDocumento(db::Connection& c, const std::string& user);  // certificate names, document templates
// stand-alone invoices 4320 to 4329 of company 1: the Vessaro family's certificates and guides
void SeedCertificadosAvulsosVessaro(db::Connection& c, const std::string& user);
void SeedCertificadosAvulsosDados(db::Connection& c, const std::string& user);  // invoices 4310-4316 for the certificates closed by a block
void SeedTextGroups(db::Connection& c, const std::string& user); // invoices with the text's rarer groups, a coupon
void SeedReturns(db::Connection& c, const std::string& user);    // customer returns and their entry invoices
// company 1's stand-alone invoices 4354-4359, 4364 and 4365 for the transit guides of the certificate dialog
void SeedGuiasAvulsasDados(db::Connection& c, const std::string& user);
void SeedNotasAvulsas(db::Connection& c, const std::string& user);  // stand-alone invoices of the form firms
// A stand-alone invoice's ICMS line and its titles, `dias` apart (prefix of their provisional numbers).
void TributaIcmsNotaAvulsa(db::Connection& c, int chave);
void TitulosNotaAvulsa(db::Connection& c, int chave, int parcelas, double hoje, double dias, const std::string& prefixo,
                       const std::string& user);
void SeedNotasAvulsasServicos(db::Connection& c, const std::string& user);  // goods-and-services stand-alone invoices
void SeedNotasAvulsasAbrenta(db::Connection& c, const std::string& user);  // the Abrenta and Calvestra forms' invoices
void SeedCertificadosMemo(db::Connection& c, const std::string& user);  // load list 32: memo-line certificates, guides
void SeedNotasAvulsasBralmira(db::Connection& c, const std::string& user);  // the Bralmira and Ostrelia forms' invoices
void SeedNotasAvulsasPastrilo(db::Connection& c, const std::string& user);  // the Pastrilo family's and Ostreva's invoices
void SeedCertificadosKalumbo(db::Connection& c, const std::string& user);  // load list 2350: Kalumbo and Dranvik forms
void SeedCertificadosAvulsosKalumbo(db::Connection& c, const std::string& user);  // invoices 4340-4346: the dialog's Kalumbo family
void SeedCertificados(db::Connection& c, const std::string& user);  // a plant's billed truck: forms, certificates

void SeedNotasSaidaGualtero(db::Connection& c, const std::string& user);  // the Gualtero form's load list 8806, company 41
void SeedDevolucoesContinuadas(db::Connection& c, const std::string& user);  // companies 6 and 7: the Abrenta forms' returns
void SeedDevolucoesCalvestre(db::Connection& c, const std::string& user);  // company 23: the Calvestre form's returns
void SeedNotasSaidaTronvale(db::Connection& c, const std::string& user);  // the Tronvale form's load list 8830, company 72
void SeedNotasSaidaMarvosa(db::Connection& c, const std::string& user);  // the Marvosa form's load list 8831, company 71
void SeedNotasSaidaOstreva(db::Connection& c, const std::string& user);  // the Ostreva form's load list 8820, company 60
void SeedDevolucoesMarvosaTronvale(db::Connection& c, const std::string& user);  // companies 71 and 72: their return forms' returns
void SeedNotasAvulsasZapella(db::Connection& c, const std::string& user);  // company 73: the Zapella form's invoices
void SeedNotasSaidaAbrenta(db::Connection& c, const std::string& user);  // load lists 8810 (company 7) and 8811 (6): the Abrenta forms
void SeedNotasAvulsasMarvosaTronvale(db::Connection& c, const std::string& user);  // companies 71 and 72: their goods-and-services invoices
void SeedDevolucoesOstreliaVessaro(db::Connection& c, const std::string& user);  // companies 1, 2 and 4: the Ostrelia, Talpeda and Morvilo forms' returns
void SeedDevolucoesPastrilo(db::Connection& c, const std::string& user);  // company 11: the Pastrilo form's lot-controlled return
void SeedNotasEntrada(db::Connection& c, const std::string& user);  // company 1's purchase invoices in every situation
void SeedNotasEntradaDetalhe(db::Connection& c, const std::string& user);  // drafts, freight, returns, files
void SeedNotasEntradaDocumentos(db::Connection& c, const std::string& user);  // invoices 6280-6285: related documents of each kind
void SeedNotasEntradaItens(db::Connection& c, const std::string& user);  // stock category, units, situations, CFOPs
void SeedNotasEntradaDifal(db::Connection& c, const std::string& user);  // DIFAL forms, benefits, SUFRAMA return
void SeedNotasEntradaLotes(db::Connection& c, const std::string& user);  // batches, withholding, import category
void SeedNotasEntradaDistribuicao(db::Connection& c, const std::string& user);  // fleet fuel draft 6210, trip expenses
// DemoNotasEntradaOrdens.cpp: purchase orders of two suppliers for draft 6140, one held by draft 6141, a
// cattle order, a supply order; items generated from orders
void SeedNotasEntradaOrdens(db::Connection& c, const std::string& user);
// DemoNotasEntradaAdiantamentos.cpp: supplier 13271's paid order advance for draft 6270, its open titles to
// receive (company 1 compensates them), its expense contract for draft 6271
void SeedNotasEntradaAdiantamentos(db::Connection& c, const std::string& user);
// DemoDadosXml.cpp: supplier 13320 of the XML intake's documents (database/demo/dadosxml), its two settled
// advances
void SeedDadosXml(db::Connection& c, const std::string& user);
// DemoImportacaoXmlMapeamento.cpp: what supplier 13320's earlier imports learned (materials, pairs, CT-e parameter)
void SeedImportacaoXmlMapeamento(db::Connection& c, const std::string& user);
// DemoImportacaoXmlRegras.cpp: the entry-tax rules of categories 13340 and 13343 and their start date
void SeedImportacaoXmlRegras(db::Connection& c, const std::string& user);
// DemoImportacaoXmlDistribuicao.cpp: accounts and cost objects of the demo supplier's direct-application material (13360-13364)
void SeedImportacaoXmlDistribuicao(db::Connection& c, const std::string& user);
// DemoImportacaoXmlOrdens.cpp: open purchase orders of supplier 13320 with items and cost lines (13350-13354)
void SeedImportacaoXmlOrdens(db::Connection& c, const std::string& user);
// DemoImportacaoXmlTitulos.cpp: a carrier role with an instalment rule for supplier 13320 and an open advance (13355-13359)
void SeedImportacaoXmlTitulos(db::Connection& c, const std::string& user);
// DemoImportacaoXmlVinculos.cpp: an expense contract with open instalments, an occurrence report of a card-paid order, cattle orders (13365-13369)
void SeedImportacaoXmlVinculos(db::Connection& c, const std::string& user);
// DemoImportacaoXmlComandos.cpp: the document parameters of the DANFE's address and the day's XML divergences (13370-13374)
void SeedImportacaoXmlComandos(db::Connection& c, const std::string& user);
// DemoImportacaoXmlVerificacoes.cpp: warehouse stock rows and CFOP exceptions of the save-time checks (13375-13379)
void SeedImportacaoXmlVerificacoes(db::Connection& c, const std::string& user);
// DemoImportacaoXmlGravacaoConclusao.cpp: Campo Grande's IBGE code, which closing an imported CT-e needs
void SeedImportacaoXmlGravacaoConclusao(db::Connection& c, const std::string& user);
// DemoImportacaoCTeAutomatica.cpp: the unattended CT-e import of the purchase list (13425-13429, 6425-6429)
void SeedImportacaoCTeAutomatica(db::Connection& c, const std::string& user);
// DemoImportacaoXmlAntiga.cpp: the demo supplier's NF-e 2.00 and the carrier's CT-e 1.04 for the legacy import screen
void SeedImportacaoXmlAntiga(db::Connection& c, const std::string& user);
void SeedNotasEntradaTributacao(db::Connection& c, const std::string& user);  // tax lines typed and generated, an import
void SeedNotasEntradaBens(db::Connection& c, const std::string& user);  // asset categories, brands, places, draft 6220
void SeedNotasEntradaRetencoes(db::Connection& c, const std::string& user);  // withheld tax types, draft 6250
void SeedNotasEntradaCusto(db::Connection& c, const std::string& user);  // chart in both modes, table 13241, draft 6240
// DemoNotasEntradaFechamento.cpp: drafts 6300 (closes F), 6301 (V), 6302 (D), closed 6303 in a closed
// apuration and 6304 with an approved title
void SeedNotasEntradaFechamento(db::Connection& c, const std::string& user);
// DemoNotasEntradaTitulos.cpp: the carrier with three freight instalments and its freight bill 6260; invoice
// 6261 of a packaging supplier ready for its payable title
void SeedNotasEntradaTitulos(db::Connection& c, const std::string& user);
void SeedNotasEntradaConferencia(db::Connection& c, const std::string& user);
// DemoNotasDestinadas.cpp: the NF-e and CT-e addressed to company 1, its key check and document manager
void SeedNotasDestinadas(db::Connection& c, const std::string& user);
// DemoFretes.cpp: company 1's freight prices, natures and CFOP rules; load list 8850 awaiting its freight bills
void SeedFretes(db::Connection& c, const std::string& user);
// DemoAlocacao.cpp: free closed orders of companies 1 (by region) and 2 (by team, loading order) and the
// demo user's load lists 5912-5914 and 5921 for "&Gerar Romaneio"
void SeedAlocacaoRomaneio(db::Connection& c, const std::string& user);
// DemoDevolucaoPedido.cpp: company 1's invoiced order 71700 shipped in boxes with open titles, its client
// also a supplier, the return reasons and instructions, the order sequence, a store-network order
void SeedDevolucaoPedido(db::Connection& c, const std::string& user);
// DemoMultiCTe.cpp: company 1's freight-platform integration on; load list 8860 with three authorised NF-e to send
void SeedMultiCTe(db::Connection& c, const std::string& user);
// DemoMonitoramentoApisul.cpp: company 131 of trip-monitoring layout A, its ApisulLog API on the services' fake,
// billed load list 8870
void SeedMonitoramentoApisul(db::Connection& c, const std::string& user);
// DemoMonitoramentoRavex.cpp: company 132 of trip-monitoring layout X, its Ravex API on the services' fake
// (OAuth2 login), load list 8970 billed in two authorised NF-e, the first with its CT-e.
void SeedMonitoramentoRavex(db::Connection& c, const std::string& user);
// DemoMonitoramentoSiviraFull.cpp: company 133 of trip-monitoring layout R on the services' SiviraFull fake,
// billed load list 8890 with two authorised NF-e, not yet sent
void SeedMonitoramentoSiviraFull(db::Connection& c, const std::string& user);
// DemoRoteirizacaoRavex.cpp: company 134 of layout X plans its loads with Ravex (the services' fake):
// open orders 134021 and 134022 planned there as route 134001; load list 13400 to open the form from
void SeedRoteirizacaoRavex(db::Connection& c, const std::string& user);
// DemoDocumentosCadastro.cpp: the entities' CNPJ and CPF stored as the register saves them (masked)
void SeedDocumentosCadastro(db::Connection& c);
// DemoWebhooks.cpp: the reclassification webhook registered, switched off (no address)
void SeedWebhooks(db::Connection& c);
// DemoCheckout.cpp: card kind 591 paid through the fake checkout API; company 1's open card-paid order 19103
void SeedCheckout(db::Connection& c, const std::string& user);
// DemoSafeTrace.cpp: company 1 sends clients 1 and 3 to the traceability service; load list 3's boxes traced
void SeedSafeTrace(db::Connection& c, const std::string& user);
// DemoMonitoramento.cpp: companies 81 (Trafegus) and 82 (Pathfind) with trip monitoring on the fake
// services; their billed load lists 8181 and 8281 not yet sent
void SeedMonitoramento(db::Connection& c, const std::string& user);
// DemoNFeAutoridade.cpp: the outgoing NF-e the seeds wrote by hand made ones the tax authority accepts
// (`algumas`: a condition on NF that keeps it to some of them; empty, all so far)
void SeedNFeAutoridade(db::Connection& c, const std::string& algumas = std::string());
// The authorised XML of a note SeedNFeAutoridade made (its key, number, date, recipient and first item), issued
// by `emitente`, with its protocol.
void SeedXmlAutorizado(db::Connection& c, int64_t nota, const std::string& emitente);
}  // namespace database::demo
